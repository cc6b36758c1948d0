#pragma once

#include <QString>

// What the export command was asked for.
struct ExportRequest
{
    enum class Format { Markdown, Text, Json };

    QString dataFile;
    Format format = Format::Markdown;
    // The folder for Markdown and text, the file for JSON (empty: standard
    // output).
    QString output;
    // Replace an output folder that holds files, or a JSON file.
    bool force = false;
    // Write locked notes' bodies in plain text, after the password.
    bool revealLocked = false;
    // Where the password is read from instead of the terminal.
    QString passwordFile;
};
