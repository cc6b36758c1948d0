#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// What a user does inside a dialog that a test script drives. Controls are
// found by their object names, as the dialogs' Designer files give them.
namespace DialogInput {

template <class Control>
Control* Find(const QDialog& dialog, const char* name)
{
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_TRUE(control) << "control " << name << " is missing or of another kind";
    return control;
}

// Replaces the box's text by typing, key by key. A letter beyond ASCII
// comes as a key without a key code carrying its text, as a keyboard
// layout or an input method gives it.
inline void Type(const QDialog& dialog, const char* name, const QString& text)
{
    QLineEdit* edit = Find<QLineEdit>(dialog, name);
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

inline QString Text(const QDialog& dialog, const char* name)
{
    return Find<QLineEdit>(dialog, name)->text();
}

// Ticks or clears the check box with the space bar.
inline void SetCheck(const QDialog& dialog, const char* name, bool checked)
{
    QCheckBox* box = Find<QCheckBox>(dialog, name);
    if (box->isChecked() != checked)
        QTest::keyClick(box, Qt::Key_Space);
}

inline bool IsChecked(const QDialog& dialog, const char* name)
{
    return Find<QCheckBox>(dialog, name)->isChecked();
}

inline void Click(const QDialog& dialog, const char* name)
{
    QTest::mouseClick(Find<QPushButton>(dialog, name), Qt::LeftButton);
}

// A click on the OK button in the caption.
inline void PressOk(const QDialog& dialog)
{
    Find<QAbstractButton>(dialog, "captionOk")->click();
}

// The close box.
inline void PressClose(QDialog& dialog)
{
    dialog.close();
}

inline bool IsOpen(const QDialog& dialog)
{
    return dialog.isVisible();
}

} // namespace DialogInput
