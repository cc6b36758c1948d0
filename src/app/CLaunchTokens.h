#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>

// What a launcher gives a program it starts so that the program's window may
// come to the front although nobody clicked it: an xdg-activation token on a
// Wayland session (XDG_ACTIVATION_TOKEN) and a startup id for X11's startup
// notification (DESKTOP_STARTUP_ID). A later start on a data file passes its
// own to the first, whose window is the one that comes forward.
class CLaunchTokens
{
public:
    // Either is a short text of visible ASCII characters: well within a
    // hand-over line, and nothing a log or a protocol message could take for
    // more than one word.
    static constexpr qsizetype MAX_LENGTH = 255;
    static bool IsToken(QByteArrayView text);

    // This process's own, as its launcher set them; one that is no token is
    // left out.
    static CLaunchTokens OfThisStart();

    // The time of the user's action that a startup id carries ("..._TIME"
    // and the X server's time in milliseconds), when it carries one.
    static std::optional<quint32> UserTime(QByteArrayView startupId);

    bool IsEmpty() const { return activationToken.isEmpty() && startupId.isEmpty(); }
    // Which of the two are here, in words, for a log: "activation token",
    // "startup id" or both; empty for none.
    QByteArray Kinds() const;

    // Runs raise where Qt's window system layer takes the tokens: on Wayland
    // XDG_ACTIVATION_TOKEN holds the activation token (or nothing) for the
    // time of the raise; on X11 the time of the user's action in the startup
    // id becomes the time of the activation, and the launcher then hears
    // that the start is over. Afterwards XDG_ACTIVATION_TOKEN is gone from
    // this process's environment, the token being good for one activation.
    void Use(const std::function<void()>& raise) const;

    QByteArray activationToken;
    QByteArray startupId;
};
