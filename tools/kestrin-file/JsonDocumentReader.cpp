/*
 * Parses JSON with Qt, checks the top object and each note against a fixed set of keys, and fills
 * the given document note by note before replacing its category list. Every check returns false
 * through Fail, which keeps the message for ErrorString, so the first fault stops the whole read.
 * Notes read before a fault stay in the document. The categories are read only once every note has
 * been read. MemberPath and ElementPath build the place of a fault, such as notes[2].time, as the
 * reader descends.
 */
#include "kestrin-file/JsonDocumentReader.h"

#include "kestrin-file/LineBreaks.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>


namespace {

QString MemberPath(const QString& path, const QString& key)
{
    // Top-level keys have an empty path and are named bare: MemberPath("", "notes") is "notes",
    // and MemberPath("notes[2]", "time") is "notes[2].time".
    return path.isEmpty() ? key : path + u'.' + key;
}

QString ElementPath(const QString& path, qsizetype index)
{
    // ElementPath("notes", 2) gives "notes[2]".
    return QStringLiteral("%1[%2]").arg(path).arg(index);
}

} // namespace

bool JsonDocumentReader::Read(const QByteArray& json, CKestrinDoc& doc)
{
    // Qt's reader keeps \uD800-style escapes code unit for code unit, lone
    // surrogates included, so every text of a dump comes back unchanged.
    QJsonParseError parseError;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &parseError);
    // Qt's offset counts bytes into json, so the message gives a byte position in the input.
    if (parseError.error != QJsonParseError::NoError)
        return Fail(QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
    if (!parsed.isObject())
        return Fail(QStringLiteral("the top level is not an object"));
    const QJsonObject top = parsed.object();
    const QString notes = QStringLiteral("notes");
    const QString categories = QStringLiteral("categories");
    // The empty path makes a top-level fault read "notes is missing" rather than carry a prefix.
    if (!CheckKeys(top, {notes, categories}, QString()))
        return false;
    if (!top.value(notes).isArray())
        return Fail(QStringLiteral("notes is not an array"));
    if (!top.value(categories).isArray())
        return Fail(QStringLiteral("categories is not an array"));
    // The && means categories are read only when every note was read, so a bad note leaves the
    // document's own category list untouched.
    return ReadNotes(top.value(notes).toArray(), doc) && ReadCategories(top.value(categories).toArray(), doc);
}

bool JsonDocumentReader::ReadNotes(const QJsonArray& notes, CKestrinDoc& doc)
{
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const QString path = ElementPath(QStringLiteral("notes"), i);
        if (!notes.at(i).isObject())
            return Fail(QStringLiteral("%1 is not an object").arg(path));
        CNoteInfo note;
        // A note that fails is not added; the message is already set by ReadNote.
        if (!ReadNote(notes.at(i).toObject(), path, note))
            return false;
        // Each note is added as soon as it is read, so a later fault leaves the earlier ones in
        // doc.
        doc.AddNote(std::move(note));
    }
    return true;
}

bool JsonDocumentReader::ReadNote(const QJsonObject& object, const QString& path, CNoteInfo& note)
{
    const QString time = QStringLiteral("time");
    const QString title = QStringLiteral("title");
    const QString category = QStringLiteral("category");
    const QString text = QStringLiteral("text");
    const QString lockState = QStringLiteral("lockState");
    if (!CheckKeys(object, {time, title, category, text, lockState}, path))
        return false;
    // This is checked before ReadString so that a null body gets this message rather than the
    // general "is not a string".
    if (object.value(text).isNull()) {
        return Fail(QStringLiteral("%1 is null: a locked note's body is not in a dump, "
                                   "so the note cannot be imported without its plain text")
                        .arg(MemberPath(path, text)));
    }
    QString timeText, titleText, categoryText, bodyText;
    quint32 lockWord = NOTE_UNLOCKED;
    // The || chain stops at the first member that fails, so only that member is reported and the
    // later ones are not read.
    if (!ReadString(object.value(time), MemberPath(path, time), timeText)
        || !ReadString(object.value(title), MemberPath(path, title), titleText)
        || !ReadString(object.value(category), MemberPath(path, category), categoryText)
        || !ReadString(object.value(text), MemberPath(path, text), bodyText)
        || !ReadLockState(object.value(lockState), MemberPath(path, lockState), lockWord))
        return false;
    // The body's line breaks are turned into CR LF before the note is built.
    note = CNoteInfo::WithPlainText(timeText, titleText, categoryText, LineBreaks::ToCrLf(bodyText), lockWord);
    return true;
}

bool JsonDocumentReader::ReadCategories(const QJsonArray& categories, CKestrinDoc& doc)
{
    // Removing from the end empties the list one entry at a time without shifting the remaining
    // indexes.
    while (doc.GetCategoryCount() > 0)
        doc.RemoveCategory(doc.GetCategoryCount() - 1);
    for (qsizetype i = 0; i < categories.size(); ++i) {
        QString category;
        // Each element must be a string. Duplicates and empty strings are passed to AddCategory as
        // they are.
        if (!ReadString(categories.at(i), ElementPath(QStringLiteral("categories"), i), category))
            return false;
        doc.AddCategory(category);
    }
    return true;
}

bool JsonDocumentReader::CheckKeys(const QJsonObject& object, const QStringList& keys, const QString& path)
{
    for (const QString& key : keys) {
        // Missing keys are reported before unknown ones, the first in the order of keys.
        if (!object.contains(key))
            return Fail(QStringLiteral("%1 is missing").arg(MemberPath(path, key)));
    }
    // The data file has no place for anything else; dropping it silently
    // would lose what the user meant to import.
    for (const QString& key : object.keys()) {
        // QJsonObject keeps its keys sorted, so when there are several unknown keys the first in
        // that order is the one named.
        if (!keys.contains(key))
            return Fail(QStringLiteral("%1 is not a known key").arg(MemberPath(path, key)));
    }
    return true;
}

bool JsonDocumentReader::ReadString(const QJsonValue& value, const QString& path, QString& text)
{
    if (!value.isString())
        return Fail(QStringLiteral("%1 is not a string").arg(path));
    text = value.toString();
    return true;
}

bool JsonDocumentReader::ReadLockState(const QJsonValue& value, const QString& path, quint32& lockState)
{
    // toInteger gives the default for anything but a whole number.
    const qint64 number = value.toInteger(-1);
    // isDouble is how Qt marks any JSON number. Because toInteger yields -1 for a fraction or a
    // non-number, number < 0 refuses those too: 1.5 and "7" give -1, 4294967296 is above the
    // bound, and 234 passes.
    if (!value.isDouble() || number < 0 || number > 0xFFFFFFFF)
        return Fail(QStringLiteral("%1 is not an unsigned 32-bit integer").arg(path));
    lockState = quint32(number);
    return true;
}

bool JsonDocumentReader::Fail(const QString& message)
{
    // Only the latest message is kept. Returning false lets a caller write return Fail(...).
    m_error = message;
    return false;
}
