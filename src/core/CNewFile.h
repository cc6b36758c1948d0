#pragma once

#include <QFile>
#include <QString>

#include <memory>

// Writes a new file whole under a name no other file has. The contents go
// to a temporary file in the folder, which is flushed to disk and then
// given the first free name of the series "STEM.SUFFIX", "STEM-2.SUFFIX",
// "STEM-3.SUFFIX"... in one step that never replaces a file, so that two
// writers of the same name at the same moment each keep their own; then
// the folder is flushed too. The new file is private to its owner (0600);
// one that is never put in place leaves nothing behind.
class CNewFile
{
public:
    // suffix: "" or ".dat".
    CNewFile(const QString& stem, const QString& suffix);
    ~CNewFile();
    CNewFile(const CNewFile&) = delete;
    CNewFile& operator=(const CNewFile&) = delete;

    bool Open();
    QIODevice& Device() { return *m_file; }
    // Puts the file in place under the first free name. False when anything
    // failed, the writes before included: then nothing is left, unless
    // IsInPlace says the file has its name and only the flush of its folder
    // failed.
    bool Commit();
    bool IsInPlace() const { return m_inPlace; }
    // The name the file was given.
    const QString& FileName() const { return m_fileName; }
    const QString& ErrorString() const { return m_error; }

private:
    // Gives the temporary file the name unless a file has it; false with
    // errno EEXIST when one has.
    bool Claim(const QString& name) const;
    void Fail(const QString& problem);

    QString m_stem;
    QString m_suffix;
    QString m_tempName;
    QString m_fileName;
    // A short write fails as a whole, as it does for a saved file.
    std::unique_ptr<QFile> m_file;
    QString m_error;
    bool m_inPlace = false;
};
