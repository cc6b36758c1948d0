#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The user's folder for what lives only while the program runs (the
// socket a later start reaches it through), found from the user rather
// than from the environment alone: /run/user/<uid>, else
// $XDG_RUNTIME_DIR, each only when it is a folder of the user's that
// nobody else may write to; else a private folder of the user's in the
// temporary folder, made 0700 when missing. Never the root folder.
class CRuntimeFolder
{
    Q_DECLARE_TR_FUNCTIONS(CRuntimeFolder)

public:
    static CRuntimeFolder ForUser();
    // The first usable candidate, else the fallback, which is made when
    // missing and used only when it is the user's and private (0700).
    static CRuntimeFolder Choose(const QStringList& candidates, const QString& fallback);

    // Empty when no folder could be used.
    const QString& Path() const { return m_path; }
    // What the user should know: that no candidate was usable and the
    // fallback is in use, or that no folder is; empty when a candidate is.
    const QString& Notice() const { return m_notice; }

private:
    QString m_path;
    QString m_notice;
};
