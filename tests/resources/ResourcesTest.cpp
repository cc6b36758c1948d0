/*
 * Checks the application's built-in resource set. Pictures decode at their size in four greys, the
 * application icon matches the theme's PNG, and only the unlocked note icon is blank. Dialog
 * controls fit their dialogs with no repeated ids, the main key table holds nineteen distinct
 * keys, and each menu command has its strings and a key hint that matches the key table. Entries
 * are found by id, and pictures are converted to ARGB32 so that every pixel carries an alpha value
 * to test.
 */
#include "resources/KestrinResources.h"
#include "resources/ResourceIds.h"

#include <QImage>
#include <QKeySequence>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

template <class Entry, class Id>
const Entry* FindById(std::span<const Entry> entries, Id id)
{
    // The projection compares each entry's id member with id. The first match wins if ids repeat,
    // and the result is null when none matches.
    const auto found = std::ranges::find(entries, id, &Entry::id);
    return found == entries.end() ? nullptr : &*found;
}

QImage LoadPicture(std::span<const PictureResource> pictures, int id)
{
    const PictureResource* picture = FindById(pictures, id);
    // A missing id gives a null image, which the tests check with isNull before reading any pixel.
    return picture ? QImage(picture->xpm).convertToFormat(QImage::Format_ARGB32) : QImage();
}

// The four greys, or a transparent pixel.
bool IsAllowedColour(QRgb pixel)
{
    static constexpr QRgb kGreys[] = {0xff000000, 0xff808080, 0xffc0c0c0, 0xffffffff};
    return qAlpha(pixel) == 0 || std::ranges::find(kGreys, pixel) != std::end(kGreys);
}

int CountPixels(const QImage& image, QRect area, bool (*test)(QRgb))
{
    int count = 0;
    // QRect's bottom and right are inclusive, so the loops use <= and cover exactly width times
    // height pixels.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

bool IsVisible(QRgb pixel)
{
    return qAlpha(pixel) != 0;
}

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

const ResourceSet& resources = KestrinResources();

} // namespace

TEST(ResourcesTest, PicturesParseAtTheirSizeInFourGreysOnly)
{
    struct Case
    {
        const char* name;
        std::span<const PictureResource> table;
        int id;
        QSize size;
    };
    // The strip is 112 pixels wide, seven 16-pixel images side by side; the blank-icon test checks
    // each of them.
    const Case cases[] = {
        {"locked note icon", resources.icons, IDI_NOTE_LOCKED, {16, 16}},
        {"unlocked note icon", resources.icons, IDI_NOTE_UNLOCKED, {16, 16}},
        {"command bar strip", resources.bitmaps, IDB_COMMANDBAR, {112, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = LoadPicture(c.table, c.id);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.size);
        // Foreign means any pixel that is not fully transparent and is not one of the four opaque
        // greys.
        const auto isForeign = [](QRgb pixel) { return !IsAllowedColour(pixel); };
        EXPECT_EQ(CountPixels(image, image.rect(), isForeign), 0);
    }
}

// The window and the About box show the drawing the desktop shows: the
// resource icon has the theme's 64-pixel PNG's colours wherever that PNG is
// at least half opaque, and is transparent elsewhere.
TEST(ResourcesTest, ApplicationIconIsTheThemeIconsDrawing)
{
    const QImage icon = LoadPicture(resources.icons, IDR_MAINFRAME);
    const QImage theme = QImage(QStringLiteral(KESTRIN_THEME_ICON_64)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(theme.isNull()) << KESTRIN_THEME_ICON_64;
    ASSERT_EQ(icon.size(), theme.size());
    int differing = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < theme.height(); ++y) {
        for (int x = 0; x < theme.width(); ++x) {
            const QRgb expected = theme.pixel(x, y);
            const QRgb actual = icon.pixel(x, y);
            // Where the theme pixel is under half opacity, the icon pixel must be fully
            // transparent. Everywhere else it must equal the theme colour with alpha forced to
            // 255, so a theme pixel at alpha 200 expects the same RGB, fully opaque.
            const bool same = qAlpha(expected) < 128 ? qAlpha(actual) == 0 : actual == (expected | 0xff000000u);
            differing += same ? 0 : 1;
            if (IsVisible(actual))
                colours.insert(actual);
        }
    }
    EXPECT_EQ(differing, 0);
    // A real drawing, not a blank that would match a blank.
    EXPECT_GT(CountPixels(icon, icon.rect(), IsVisible), 64 * 64 / 3);
    // More than three distinct visible colours rules out a flat or nearly flat fill.
    EXPECT_GT(colours.size(), 3);
}

TEST(ResourcesTest, OnlyTheUnlockedIconIsBlank)
{
    const QImage unlocked = LoadPicture(resources.icons, IDI_NOTE_UNLOCKED);
    const QImage locked = LoadPicture(resources.icons, IDI_NOTE_LOCKED);
    ASSERT_FALSE(unlocked.isNull());
    ASSERT_FALSE(locked.isNull());
    EXPECT_EQ(CountPixels(unlocked, unlocked.rect(), IsVisible), 0);
    EXPECT_GT(CountPixels(locked, locked.rect(), IsVisible), 0);

    const QImage strip = LoadPicture(resources.bitmaps, IDB_COMMANDBAR);
    ASSERT_FALSE(strip.isNull());
    // Cells start at x = 0, 16, …, 96 and together cover the 112-pixel strip; each cell must draw
    // something.
    for (int image = 0; image < 7; ++image) {
        SCOPED_TRACE(image);
        EXPECT_GT(CountPixels(strip, QRect(16 * image, 0, 16, 16), IsVisible), 0);
    }
}

TEST(ResourcesTest, DialogControlsLieInsideTheirDialogWithNoIdTwice)
{
    const int dialogIds[] = {IDD_ABOUTBOX, IDD_NOTE, IDD_FIND, IDD_CATEGORY_LIST, IDD_CHANGE_PASSWORD, IDD_UNLOCK_NOTE};
    for (int dialogId : dialogIds) {
        SCOPED_TRACE(dialogId);
        const DialogTemplate* dialog = FindById(resources.dialogs, dialogId);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->controls.empty());
        // QRect::contains with a rectangle requires the whole control to lie inside the area from
        // the origin to the dialog's width and height.
        const QRect client(0, 0, dialog->cx, dialog->cy);
        QSet<int> ids;
        for (const DialogControl& control : dialog->controls) {
            SCOPED_TRACE(Text(control.text).toStdString() + " id " + std::to_string(control.id));
            EXPECT_TRUE(client.contains(QRect(control.x, control.y, control.cx, control.cy)));
            // IDC_STATIC may repeat; every other id must be unique within its dialog.
            if (control.id != IDC_STATIC) {
                EXPECT_FALSE(ids.contains(control.id));
                ids.insert(control.id);
            }
            // An icon control must name an icon that exists in the icon table.
            if (control.kind == ControlKind::Icon) {
                EXPECT_NE(FindById(resources.icons, control.iconId), nullptr);
            }
        }
    }
}

TEST(ResourcesTest, MainKeysHoldNineteenEntriesWithNoKeyBoundTwice)
{
    const AcceleratorTable* table = FindById(resources.accelerators, IDR_MAINFRAME);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->entries.size(), 19u);
    QSet<int> keys;
    for (const AcceleratorEntry& entry : table->entries) {
        SCOPED_TRACE(QKeySequence(entry.keys).toString(QKeySequence::PortableText).toStdString());
        // toCombined packs the key and its modifiers into one int, so the same key with other
        // modifiers counts as a separate binding.
        EXPECT_FALSE(keys.contains(entry.keys.toCombined()));
        keys.insert(entry.keys.toCombined());
    }
}

// Each menu command has a prompt and a short name, and the key hint after
// the tab is the key the accelerator table binds to that command.
TEST(ResourcesTest, MenuCommandsHavePromptShortNameAndTheirHintedKey)
{
    const MenuTemplate* menu = FindById(resources.menus, IDR_MAINFRAME);
    const AcceleratorTable* keys = FindById(resources.accelerators, IDR_MAINFRAME);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(keys, nullptr);
    int commands = 0;
    for (const PopupMenuTemplate& popup : menu->popups) {
        for (const MenuItemTemplate& item : popup.items) {
            // Items with command 0 are skipped and not counted.
            if (item.command == 0)
                continue;
            ++commands;
            const QString text = Text(item.text);
            SCOPED_TRACE(text.toStdString());

            const StringTableEntry* entry = FindById(resources.strings, item.command);
            ASSERT_NE(entry, nullptr);
            // The string must split at its one newline into two non-empty parts, the prompt and
            // the short name.
            const QStringList parts = Text(entry->text).split(u'\n');
            ASSERT_EQ(parts.size(), 2);
            EXPECT_FALSE(parts[0].isEmpty());
            EXPECT_FALSE(parts[1].isEmpty());

            QStringList bound;
            for (const AcceleratorEntry& key : keys->entries) {
                if (key.command == item.command)
                    bound << QKeySequence(key.keys).toString(QKeySequence::PortableText);
            }
            // section returns everything after the first tab, or an empty string if there is none.
            // A command with no key must therefore have no hint, and several keys must appear
            // joined by a comma and a space, in table order.
            const QString hint = text.section(u'\t', 1);
            EXPECT_EQ(bound.join(u", ").toStdString(), hint.toStdString());
        }
    }
    EXPECT_EQ(commands, 11);
}
