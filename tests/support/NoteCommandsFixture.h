#pragma once

#include "support/DialogInput.h"
#include "support/KestrinAppFixture.h"

#include "store/CNoteInfo.h"
#include "store/ScrambleText.h"
#include "view/CNoteListView.h"

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

#include <optional>

// The real program with a fixed clock and locale, and what a user does in
// the note dialog and the unlock check.
class NoteCommands : public KestrinAppFixture
{
protected:
    static constexpr quint32 ODD_LOCK_WORD = 999;

    void SetUp() override
    {
        KestrinAppFixture::SetUp();
        m_clock.SetNow(QDateTime(QDate(1998, 3, 10), QTime(14, 5, 9)));
        m_clock.SetLocale(QLocale::c());
    }

    // A body as a locked note keeps it.
    static QString Scrambled(QString text)
    {
        ScrambleText(text);
        return text;
    }

    static QComboBox* Category(const QDialog& dialog)
    {
        return DialogInput::Find<QComboBox>(dialog, "category");
    }

    static QPlainTextEdit* Body(const QDialog& dialog)
    {
        return DialogInput::Find<QPlainTextEdit>(dialog, "text");
    }

    // Replaces the category's text by typing, key by key.
    static void TypeCategory(const QDialog& dialog, const QString& text)
    {
        QLineEdit* edit = Category(dialog)->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Replaces the body by typing; "\n" is the Enter key.
    static void TypeBody(const QDialog& dialog, const QString& text)
    {
        QPlainTextEdit* body = Body(dialog);
        body->setFocus();
        body->selectAll();
        QTest::keyClick(body, Qt::Key_Backspace);
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(body, Qt::Key_Return);
            QTest::keyClicks(body, lines[i]);
        }
    }

    // Answers the next note dialog: types what is given and confirms.
    struct Entry
    {
        std::optional<QString> title = std::nullopt;
        std::optional<QString> category = std::nullopt;
        std::optional<QString> body = std::nullopt;
    };
    void PushNoteDialog(const Entry& entry, bool confirm = true)
    {
        Modal().Push([entry, confirm](QDialog& dialog) {
            if (entry.title)
                DialogInput::Type(dialog, "title", *entry.title);
            if (entry.category)
                TypeCategory(dialog, *entry.category);
            if (entry.body)
                TypeBody(dialog, *entry.body);
            if (confirm)
                DialogInput::PressOk(dialog);
            else
                DialogInput::PressClose(dialog);
        });
    }

    // Answers the next unlock check: types the password and confirms, or
    // closes the dialog when there is none.
    void PushUnlock(const std::optional<QString>& password)
    {
        Modal().Push([password](QDialog& dialog) {
            if (!password) {
                DialogInput::PressClose(dialog);
                return;
            }
            // Every check starts afresh, with an empty box.
            EXPECT_TRUE(DialogInput::Text(dialog, "password").isEmpty());
            DialogInput::Type(dialog, "password", *password);
            DialogInput::PressOk(dialog);
        });
    }

    // Whether the row shows the padlock; the unlocked picture is blank.
    bool ShowsPadlock(int row) const
    {
        const QImage image =
            List().model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
        return false;
    }
};
