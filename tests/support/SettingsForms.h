#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The ways a settings file is saved by the editors people use: its
// encoding and its line ends. The bytes are made here, unit by unit, not by
// the program's own reader and writer.
struct SettingsForm
{
    const char* name;
    enum Encoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian } encoding;
    const char* lineEnd;

    // The bytes of a text written with "\n" line ends, in this form.
    QByteArray Bytes(const QString& text) const
    {
        const QString ended = QString(text).replace(u'\n', QString::fromLatin1(lineEnd));
        switch (encoding) {
        case Utf8:
            return ended.toUtf8();
        case Utf8WithMark:
            return "\xEF\xBB\xBF" + ended.toUtf8();
        case Utf16LittleEndian:
            return "\xFF\xFE" + Utf16(ended, false);
        case Utf16BigEndian:
            return "\xFE\xFF" + Utf16(ended, true);
        }
        return QByteArray();
    }

    static QByteArray Utf16(const QString& text, bool bigEndian)
    {
        QByteArray bytes;
        for (const QChar unit : text) {
            const char low = char(unit.unicode() & 0xFF);
            const char high = char(unit.unicode() >> 8);
            bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
        }
        return bytes;
    }
};

inline const std::vector<SettingsForm>& SettingsForms()
{
    static const std::vector<SettingsForm> forms{
        {"UTF-8, LF", SettingsForm::Utf8, "\n"},
        {"UTF-8 with a byte-order mark, CR LF", SettingsForm::Utf8WithMark, "\r\n"},
        {"UTF-16 little-endian, CR LF", SettingsForm::Utf16LittleEndian, "\r\n"},
        {"UTF-16 big-endian, LF", SettingsForm::Utf16BigEndian, "\n"},
        {"UTF-8, CR only", SettingsForm::Utf8, "\r"},
        {"UTF-16 little-endian, CR only", SettingsForm::Utf16LittleEndian, "\r"},
    };
    return forms;
}
