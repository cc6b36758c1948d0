#pragma once

#include "support/HexBytes.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The worked examples of the data file's layout.
namespace DataFileExamples {

// A new document: no notes and the four default categories.
inline QByteArray NewDocument()
{
    return HexBytes(
        "00 00 04 00"
        "ff fe ff 07 4d 00 65 00 65 00 74 00 69 00 6e 00 67 00"
        "ff fe ff 0a 51 00 75 00 69 00 63 00 6b 00 20 00 4e 00 6f 00 74 00 65 00"
        "ff fe ff 0a 50 00 68 00 6f 00 6e 00 65 00 20 00 43 00 61 00 6c 00 6c 00"
        "ff fe ff 0d 4d 00 69 00 73 00 63 00 65 00 6c 00 6c 00 61 00 6e 00 65 00 6f 00 75 00 73 00");
}

// Two notes, the second locked with empty texts, and one category.
inline QByteArray TwoNotes()
{
    return HexBytes(
        "02 00"
        "ff ff 01 00 09 00 43 4e 6f 74 65 49 6e 66 6f"
        "ff fe ff 16 30 00 33 00 2f 00 31 00 30 00 2f 00 31 00 39 00 39 00 38 00 20 00"
        "30 00 32 00 3a 00 30 00 35 00 3a 00 30 00 39 00 20 00 50 00 4d 00"
        "ff fe ff 02 48 00 69 00"
        "ff fe ff 07 4d 00 65 00 65 00 74 00 69 00 6e 00 67 00"
        "ff fe ff 03 61 00 62 00 63 00"
        "ae 00 00 00"
        "01 80"
        "ff fe ff 16 30 00 33 00 2f 00 31 00 31 00 2f 00 31 00 39 00 39 00 38 00 20 00"
        "30 00 39 00 3a 00 30 00 30 00 3a 00 30 00 30 00 20 00 41 00 4d 00"
        "ff fe ff 00 ff fe ff 00 ff fe ff 00"
        "ea 00 00 00"
        "01 00"
        "ff fe ff 07 4d 00 65 00 65 00 74 00 69 00 6e 00 67 00");
}

} // namespace DataFileExamples

// A temporary folder to keep data files in while a test runs.
class DataFileFixture : public testing::Test
{
protected:
    QString PathOf(const QString& name) const { return m_folder.filePath(name); }

    QString WriteFile(const QByteArray& bytes, const QString& name = QStringLiteral("kestrin.dat")) const
    {
        const QString path = PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A document opened from the bytes; nullptr, with the reason in
    // *error, when the bytes are refused.
    std::unique_ptr<CKestrinDoc> Open(const QByteArray& bytes, QString* error = nullptr) const
    {
        auto doc = std::make_unique<CKestrinDoc>();
        if (!doc->OpenDocument(WriteFile(bytes))) {
            if (error)
                *error = doc->ErrorString();
            return nullptr;
        }
        return doc;
    }

    QByteArray Save(CKestrinDoc& doc, const QString& name = QStringLiteral("saved.dat")) const
    {
        doc.DataFile().SetPathName(PathOf(name));
        EXPECT_TRUE(doc.SaveDocument()) << qPrintable(doc.ErrorString());
        return ReadFile(PathOf(name));
    }

    static CNoteInfo MakeNote(const QString& time, const QString& title, const QString& category,
                              const QString& text, quint32 lockState = NOTE_UNLOCKED)
    {
        return CNoteInfo(time, title, category, text, lockState);
    }

private:
    QTemporaryDir m_folder;
};
