#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// What a one-line box takes from its user, however it comes in (typing,
// pasting, dropping, a middle click): only the first line of an insertion,
// tabs and all, as a one-line box of the handheld did; and no more
// characters than the limit, where a character that does not fit whole (a
// surrogate pair) is not taken at all. A longer text the program puts in is
// never cut: the user cannot make it longer until it is within the limit.
class CLineInput : public QObject
{
public:
    // The box's input rule, made the first time it is asked for.
    static CLineInput& Of(QLineEdit& edit);

    // The most characters the user can enter; 0 for no limit.
    void SetLimit(int limit) { m_nLimit = limit; }

private:
    explicit CLineInput(QLineEdit& edit);
    void OnEdited(const QString& text);

    QLineEdit& m_edit;
    // The text before the user's edit that is being checked.
    QString m_strBefore;
    int m_nLimit = 0;
};
