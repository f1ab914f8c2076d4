/*
 * Fetches the text of the clipboard or the primary selection. For another program's text under
 * X11, clipboardText builds a SelectionReader, which asks the owner for UTF-8, looks at the byte
 * count and only then takes the data, whole or in pieces. Bytes that were read are decoded, a text
 * over the limit becomes an error message, and a transfer that cannot be made is left to Qt's
 * clipboard. Each reader opens its connection in the constructor and closes it in the destructor.
 */
#include "clipboardtext.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace lirenza {
namespace {

// As long as Qt's own clipboard waits for an answer.
constexpr int AnswerTimeoutMs = 5000;

// Replies and events from xcb are allocated with malloc and belong to the caller, so they need
// free rather than delete.
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Read may come with no bytes at all; NotOffered sends the caller to Qt's clipboard.
enum class Outcome { Read, TooLarge, NotOffered };

// One transfer of a selection as UTF-8 text over a connection of its own, so that it can wait
// for the other program without Qt's event handling (ICCCM, with INCR for large texts).
class SelectionReader
{
public:
    explicit SelectionReader(const char *selectionName)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        // On this early return m_window stays XCB_NONE, which read() answers with NotOffered.
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
        if (!screen)
            return;
        m_selection = atom(selectionName);
        m_utf8 = atom("UTF8_STRING");
        m_incr = atom("INCR");
        m_property = atom("LIRENZA_PASTE");
        m_window = xcb_generate_id(m_connection);
        // Without this mask the server would not report new pieces, and readIncrementally would
        // wait until its time ran out.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
    }

    ~SelectionReader()
    {
        if (m_window)
            xcb_destroy_window(m_connection, m_window);
        // Needed after a failed connection too: xcb_connect gives an object to release even then.
        xcb_disconnect(m_connection);
    }

    SelectionReader(const SelectionReader &) = delete;
    SelectionReader &operator=(const SelectionReader &) = delete;

    // The bytes, or TooLarge as soon as their count exceeds the limit.
    Outcome read(qint64 limit, QByteArray &bytes)
    {
        if (!m_window || !m_selection || !m_utf8 || !m_incr || !m_property)
            return Outcome::NotOffered;
        xcb_convert_selection(m_connection, m_window, m_selection, m_utf8, m_property,
                              XCB_CURRENT_TIME);
        // Requests are only buffered until flushed; waitFor does not send them itself.
        xcb_flush(m_connection);
        Reply<xcb_generic_event_t> notify = waitFor([this](const xcb_generic_event_t *event) {
            // The top bit marks an event sent by another client, as a selection owner's answer is:
            // 159 & 0x7f gives 31, the plain event number.
            return (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY
                && reinterpret_cast<const xcb_selection_notify_event_t *>(event)->requestor
                == m_window;
        });
        if (!notify)
            return Outcome::Read; // nobody answered: nothing to paste, as with Qt's clipboard
        // No property means that the owner refused UTF-8 or that the selection has no owner.
        if (reinterpret_cast<const xcb_selection_notify_event_t *>(notify.get())->property
            == XCB_NONE)
            return Outcome::NotOffered;

        // A read of length 0 brings the type, the format and, in bytes_after, the full size: 12
        // for a text of 12 bytes. The data stays on the server.
        Reply<xcb_get_property_reply_t> head = property(false, 0);
        if (!head)
            return Outcome::NotOffered;
        if (head->type == m_incr)
            return readIncrementally(limit, bytes);
        if (head->format != 8)
            return Outcome::NotOffered;
        // A size equal to the limit still passes. Deleting the property tells the owner that the
        // transfer is over.
        if (head->bytes_after > limit) {
            xcb_delete_property(m_connection, m_window, m_property);
            xcb_flush(m_connection);
            return Outcome::TooLarge;
        }
        Reply<xcb_get_property_reply_t> whole = property(true, head->bytes_after);
        if (!whole)
            return Outcome::NotOffered;
        bytes = valueOf(whole.get());
        return Outcome::Read;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        // The false creates the atom when no program has used the name yet. A failed request gives
        // XCB_NONE, which read() checks for.
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, uint16_t(qstrlen(name)), name),
            nullptr));
        return reply ? reply->atom : XCB_NONE;
    }

    // The protocol counts the length in units of four bytes, so it is rounded up: 5 bytes ask for
    // 2 units, and the reply still holds just the 5. With remove set, the server deletes the
    // property once it has been read to its end.
    Reply<xcb_get_property_reply_t> property(bool remove, uint32_t bytes)
    {
        return Reply<xcb_get_property_reply_t>(
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, remove, m_window, m_property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, (bytes + 3) / 4),
                                   nullptr));
    }

    static QByteArray valueOf(xcb_get_property_reply_t *reply)
    {
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                          xcb_get_property_value_length(reply));
    }

    // The other program announces a lower bound of the size and then sends the text in pieces,
    // each once the last has been taken (deleted). A text found too large is still taken to its
    // end, each piece deleted unread, so that the other program carries on serving.
    Outcome readIncrementally(qint64 limit, QByteArray &bytes)
    {
        // This read takes the announced number, 4 bytes, and its deletion is the signal for the
        // owner to send the first piece.
        Reply<xcb_get_property_reply_t> announced = property(true, 4);
        if (!announced)
            return Outcome::NotOffered;
        // Some programs (xclip) announce no size.
        const qint64 lowerBound = xcb_get_property_value_length(announced.get()) >= 4
            ? *static_cast<const uint32_t *>(xcb_get_property_value(announced.get()))
            : 0;
        bool tooLarge = lowerBound > limit;
        if (!tooLarge)
            bytes.reserve(qsizetype(lowerBound));
        for (;;) {
            // Each piece gets a waiting time of its own, so a long transfer may take longer than
            // AnswerTimeoutMs in all. The state is checked because this reader's own deletions
            // raise the same event.
            Reply<xcb_generic_event_t> event = waitFor([this](const xcb_generic_event_t *e) {
                if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(e);
                return change->window == m_window && change->atom == m_property
                    && change->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!event)
                return tooLarge ? Outcome::TooLarge : Outcome::Read;
            Reply<xcb_get_property_reply_t> size = property(false, 0);
            if (!size)
                return Outcome::NotOffered;
            const uint32_t pieceBytes = size->bytes_after;
            // An empty piece marks the end of the transfer and is deleted like the others.
            if (tooLarge || pieceBytes == 0) {
                xcb_delete_property(m_connection, m_window, m_property);
                xcb_flush(m_connection);
                if (pieceBytes == 0)
                    return tooLarge ? Outcome::TooLarge : Outcome::Read;
                continue;
            }
            Reply<xcb_get_property_reply_t> piece = property(true, pieceBytes);
            if (!piece)
                return Outcome::NotOffered;
            bytes += valueOf(piece.get());
            // With a limit of 1000, pieces of 600 and 600 bytes make 1200: the bytes collected are
            // dropped and the later pieces take the deleting branch above.
            if (bytes.size() > limit) {
                tooLarge = true;
                bytes = QByteArray();
            }
        }
    }

    template<typename Wanted>
    Reply<xcb_generic_event_t> waitFor(Wanted wanted)
    {
        // One deadline for the whole wait, so unwanted events do not prolong it.
        const QDeadlineTimer deadline(AnswerTimeoutMs);
        for (;;) {
            // The queue is emptied before poll, since xcb may already have read events from the
            // socket, and poll would not wake for those. Unwanted events are freed and lost.
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                Reply<xcb_generic_event_t> held(event);
                if (wanted(event))
                    return held;
            }
            if (xcb_connection_has_error(m_connection) || deadline.hasExpired())
                return nullptr;
            pollfd ready {xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&ready, 1, int(deadline.remainingTime()));
        }
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_selection = XCB_NONE;
    xcb_atom_t m_utf8 = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
    xcb_atom_t m_property = XCB_NONE;
};

} // namespace

PastedText clipboardText(QClipboard::Mode mode)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const bool own =
        mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    // The program's own text is at hand; Qt would answer our own request only after it.
    if (own || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {clipboard->text(mode), {}};
    SelectionReader reader(mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD");
    QByteArray bytes;
    // The limit counts bytes, not characters, so the size can be judged before decoding.
    switch (reader.read(utf8ByteLimit(), bytes)) {
    case Outcome::TooLarge:
        return {{}, capacityMessage()};
    case Outcome::NotOffered:
        return {clipboard->text(mode), {}};
    case Outcome::Read:
        break;
    }
    // As Qt's clipboard reads it.
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    return {QString::fromUtf8(bytes), {}};
}

} // namespace lirenza
