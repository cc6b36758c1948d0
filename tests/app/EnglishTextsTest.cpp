#include "support/WindowTexts.h"

#include <QLineEdit>
#include <QMenu>

namespace {

// The program as a user meets it who prefers English, or whose language
// Kestrin has no translation for (LANGUAGE=en:de, LANGUAGE=xx).
using EnglishTexts = WindowTexts;

TEST_F(EnglishTexts, MenusDialogsAndMessagesAreAsWritten)
{
    StartOnALockedNote();
    EXPECT_EQ(MenuTexts(), ENGLISH_MENUS);
    EXPECT_EQ(HeadingTexts(), ENGLISH_HEADINGS);
    const std::vector<DialogTexts> dialogs = OpenEveryDialog();
    ASSERT_EQ(dialogs.size(), ENGLISH_DIALOGS.size());
    for (size_t d = 0; d < dialogs.size(); ++d)
        EXPECT_EQ(dialogs[d].texts, ENGLISH_DIALOGS[d]);
    EXPECT_EQ(FirstMessages(), ENGLISH_MESSAGES);
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    EXPECT_EQ(menu->actions().first()->text().section(u'\t', 0, 0), QStringLiteral("&Undo"));
}

} // namespace
