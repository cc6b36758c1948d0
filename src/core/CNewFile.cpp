#include "core/CNewFile.h"

#include "core/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Beyond this many files of one name and moment something else is wrong.
constexpr int MAX_NAMES = 100;

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes everything or fails: after a short write the rest is tried again,
// and the attempt that fails sets the file's error with the reason.
class WholeWriteFile : public QFile
{
protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        for (qint64 done = 0; done < length;) {
            const qint64 written = QFile::writeData(data + done, length - done);
            if (written <= 0)
                return -1;
            done += written;
        }
        return length;
    }
};

} // namespace

CNewFile::CNewFile(const QString& stem, const QString& suffix)
    : m_stem(stem)
    , m_suffix(suffix)
    , m_file(std::make_unique<WholeWriteFile>())
{
}

CNewFile::~CNewFile()
{
    m_file->close();
    if (!m_tempName.isEmpty())
        ::unlink(QFile::encodeName(m_tempName).constData());
}

bool CNewFile::Open()
{
    // Hidden until it is whole.
    const QFileInfo stem(m_stem);
    QByteArray pattern = QFile::encodeName(stem.dir().filePath(u'.' + stem.fileName())) + "-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        m_error = SystemError(errno);
        return false;
    }
    m_tempName = QFile::decodeName(pattern);
    // Unbuffered: every write reports how much really went to the file.
    if (!m_file->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Fail(m_file->errorString());
        return false;
    }
    return true;
}

bool CNewFile::Commit()
{
    if (!m_file->isOpen() || m_file->error() != QFileDevice::NoError) {
        Fail(m_file->errorString());
        return false;
    }
    if (::fsync(m_file->handle()) != 0) {
        Fail(SystemError(errno));
        return false;
    }
    m_file->close();
    for (int n = 1; n <= MAX_NAMES && !m_inPlace; ++n) {
        const QString name = n == 1 ? m_stem + m_suffix : QStringLiteral("%1-%2%3").arg(m_stem).arg(n).arg(m_suffix);
        if (Claim(name)) {
            m_fileName = name;
            m_tempName.clear();
            m_inPlace = true;
        } else if (errno != EEXIST) {
            Fail(SystemError(errno));
            return false;
        }
    }
    if (!m_inPlace) {
        Fail(SystemError(EEXIST));
        return false;
    }
    const QString folder = QFileInfo(m_fileName).absolutePath();
    QString problem;
    if (RegularFile::FlushFolder(folder, &problem))
        return true;
    m_error = QCoreApplication::translate("CNewFile", "the folder %1 could not be flushed to disk (%2)")
                  .arg(folder, problem);
    return false;
}

bool CNewFile::Claim(const QString& name) const
{
    const QByteArray from = QFile::encodeName(m_tempName);
    const QByteArray to = QFile::encodeName(name);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename without replacing: a second link
    // takes the name only when it is free.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

void CNewFile::Fail(const QString& problem)
{
    m_error = problem;
    m_file->close();
    if (!m_tempName.isEmpty())
        ::unlink(QFile::encodeName(m_tempName).constData());
    m_tempName.clear();
}
