#pragma once

// The exchanges between a dialog's fields and its controls, called from a
// dialog's DoDataExchange in the order the fields are exchanged.

#include <QString>

class CDataExchange;

// An edit box, one-line or multi-line; a multi-line text has CR LF breaks.
void DDX_Text(CDataExchange* pDX, int id, QString& value);
// A check box.
void DDX_Check(CDataExchange* pDX, int id, bool& value);
// A combo box's edit field. Loading puts the text in as it is, selecting no
// list entry; saving reads what was typed or picked.
void DDX_CBString(CDataExchange* pDX, int id, QString& value);
// The most characters of the last exchanged text. Loading limits that
// control; saving refuses a longer text with a message and fails the
// exchange.
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars);
