// What the window reports to screen readers as showing: only what the user can see.
#pragma once

struct QMetaObject;

namespace lirenza {

// Qt reports every visible widget as showing, also one that lies under another area (the
// "Transposing" notice under the editor area, the editor under a guide page) or outside the
// part of its parent that is drawn (the closed drawer's controls, a guide page's text scrolled
// away). From now on the controls of the window report themselves as off screen wherever no
// pixel of theirs can be seen. For the controls of windows of the given class, which must live
// as long as the program; called before the first of them is created.
void reportOnlyVisibleAsShowing(const QMetaObject &windowClass);

} // namespace lirenza
