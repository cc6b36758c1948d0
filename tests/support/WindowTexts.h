#pragma once

#include "support/KestrinAppFixture.h"
#include "support/QStringPrinter.h"

#include <QString>
#include <QStringList>

#include <vector>

// The texts a user meets in the running program, gathered as a user finds
// them: menu by menu, and dialog by dialog through the commands that open
// them. The English tables are the texts as the program is written.
class WindowTexts : public KestrinAppFixture
{
public:
    struct DialogTexts
    {
        // The command that opened it.
        QString command;
        // The title, then every label's and button's text and every
        // control's accessible name, in the dialog's own order.
        QStringList texts;
        // The texts whose room is smaller than they need, and where.
        QStringList cutOff;
    };

protected:

    // Starts the program on a locked note, so that Lock/Unlock asks for
    // the password.
    void StartOnALockedNote();
    // Each menu's title followed by its items, separators left out.
    QStringList MenuTexts() const;
    // Opens every dialog through its command and closes it again.
    std::vector<DialogTexts> OpenEveryDialog();
    // The messages a user meets first, as text and caption: a wrong
    // password for the locked note, and Find without a match.
    std::vector<std::pair<QString, QString>> FirstMessages();
    // The list's column headings as they are drawn, left to right.
    QStringList HeadingTexts() const;

    static const QStringList ENGLISH_MENUS;
    static const std::vector<QStringList> ENGLISH_DIALOGS;
    static const std::vector<std::pair<QString, QString>> ENGLISH_MESSAGES;
    static const QStringList ENGLISH_HEADINGS;
};
