/*
 * Checks that reading a plain-text box back through CCrLfText leaves no freed heap block still
 * holding part of the text. It needs AddressSanitizer's allocator hooks and skips itself without
 * them.
 */
#include "support/FreedBufferWatch.h"

#include "core/WipeText.h"
#include "ui/CCrLfText.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

QByteArray Utf16Bytes(const QString& text)
{
    // The raw UTF-16 bytes as QString keeps them, so the watch matches the text as it sits in
    // memory.
    return QByteArray(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
}

TEST(CrLfText, ReadingABodyBackLeavesNoCopyOfItUnwiped)
{
    if (!FreedBufferWatch::Available())
        GTEST_SKIP() << "seeing what a freed block held needs AddressSanitizer's allocator hooks";
    QPlainTextEdit edit;
    CCrLfText::Load(edit, QStringLiteral("the key is under the mat\r\nby the door\nand more"));
    // An edit leaves the box's text in several pieces, each read on its own.
    QTextCursor cursor(edit.document());
    // Inserting at position 3 splits the text into more than one piece.
    cursor.setPosition(3);
    cursor.insertText(QStringLiteral(" spare"));

    // Made before the watch: it is freed after it.
    const QByteArray secret = Utf16Bytes(QStringLiteral("key is under the mat"));
    FreedBufferWatch watch;
    watch.LookFor(secret);
    QString saved = CCrLfText::Save(edit);
    const int length = CCrLfText::Length(*edit.document());
    // Stopped before the checks, so what the asserts allocate is not examined.
    watch.StopLooking();
    EXPECT_EQ(watch.Sightings(), 0);
    // Both the CRLF and the lone LF come back as they were loaded.
    EXPECT_EQ(saved, QStringLiteral("the spare key is under the mat\r\nby the door\nand more"));
    EXPECT_EQ(length, saved.size());
    // Wipes the result so that freeing saved does not leave a copy of the text.
    WipeText(saved);
}

} // namespace
