#pragma once

#include "platform/ui/CDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// What a user does inside a dialog that a test script drives.
namespace DialogInput {

template <class Control>
Control* Find(const CDialog& dialog, int id)
{
    auto* control = qobject_cast<Control*>(dialog.GetDlgItem(id));
    EXPECT_TRUE(control) << "control " << id << " is missing or of another kind";
    return control;
}

// Replaces the box's text by typing, key by key. A letter beyond ASCII
// comes as a key without a key code carrying its text, as a keyboard
// layout or an input method gives it.
inline void Type(const CDialog& dialog, int id, const QString& text)
{
    QLineEdit* edit = Find<QLineEdit>(dialog, id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar letter : text) {
        if (letter.unicode() < 0x80)
            QTest::keyClick(edit, char(letter.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

inline QString Text(const CDialog& dialog, int id)
{
    return Find<QLineEdit>(dialog, id)->text();
}

// Ticks or clears the check box with the space bar.
inline void SetCheck(const CDialog& dialog, int id, bool checked)
{
    QCheckBox* box = Find<QCheckBox>(dialog, id);
    if (box->isChecked() != checked)
        QTest::keyClick(box, Qt::Key_Space);
}

inline bool IsChecked(const CDialog& dialog, int id)
{
    return Find<QCheckBox>(dialog, id)->isChecked();
}

inline void Click(const CDialog& dialog, int id)
{
    QTest::mouseClick(Find<QPushButton>(dialog, id), Qt::LeftButton);
}

inline bool IsOpen(const CDialog& dialog)
{
    return dialog.GetWindow() && dialog.GetWindow()->isVisible();
}

} // namespace DialogInput
