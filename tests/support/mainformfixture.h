// A fresh main window for each test function: open() in init() shows one and waits until it is
// exposed (nullptr when it never is), close() in cleanup() destroys it.
#pragma once

#include "mainform.h"

#include <QApplication>
#include <QTest>
#include <memory>

class MainFormFixture
{
public:
    TMainForm *open()
    {
        // The standard error box takes its caption from the application's name.
        QApplication::setApplicationName(QStringLiteral("Lirenza"));
        m_form = std::make_unique<TMainForm>();
        m_form->show();
        return QTest::qWaitForWindowExposed(m_form.get()) ? m_form.get() : nullptr;
    }

    void close() { m_form.reset(); }

private:
    std::unique_ptr<TMainForm> m_form;
};
