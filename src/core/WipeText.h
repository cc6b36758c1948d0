#pragma once

#include <QByteArray>
#include <QString>

// Overwrites the text's buffer with zeros, the room it has beyond its end
// included, and then lets it go: a secret (a plain body of a locked note,
// a typed password) is not left behind in freed memory.
//
// A buffer that other texts still share is only let go, not copied first:
// it is wiped by the last of its holders that wipes it. Memory that the
// toolkit's own objects free (a box's text, an editor's document) is out of
// reach.
void WipeText(QString& text);
void WipeText(QByteArray& bytes);
