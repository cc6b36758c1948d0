#include "app/CLaunchTokens.h"

#include <QByteArrayList>
#include <QtGui/private/qtx11extras_p.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

const char* const ACTIVATION_TOKEN = "XDG_ACTIVATION_TOKEN";
const char* const STARTUP_ID = "DESKTOP_STARTUP_ID";
// A startup notification message goes out in client messages of this many
// bytes each.
constexpr qsizetype MESSAGE_PIECE = 20;

QByteArray Checked(const QByteArray& text)
{
    return CLaunchTokens::IsToken(text) ? text : QByteArray();
}

// The time of the user's action becomes the time of this program's next
// activation; Qt keeps its own when that is later. A time ahead of the X
// server's clock (a startup id from another display) is left alone: the
// server would ignore every focus change of this program until it came.
void ClaimUserTime(quint32 time)
{
    if (qint32(time - QX11Info::getTimestamp()) <= 0)
        QX11Info::setAppTime(time);
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, quint16(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

QByteArray Quoted(const QByteArray& value)
{
    QByteArray quoted = value;
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + quoted + '"';
}

// Tells the launcher that the start of this id is over, so that it ends its
// busy feedback: startup notification's "remove" message, broadcast on the
// root window in pieces from a window of this program's own.
void EndStartup(const QByteArray& startupId)
{
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_window_t root = QX11Info::appRootWindow();
    const xcb_window_t sender = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, sender, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const QByteArray message = "remove: ID=" + Quoted(startupId) + '\0';
    const xcb_atom_t first = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
    for (qsizetype offset = 0; offset < message.size(); offset += MESSAGE_PIECE) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = sender;
        event.type = offset == 0 ? first : more;
        std::memcpy(event.data.data8, message.constData() + offset,
                    size_t(std::min(MESSAGE_PIECE, message.size() - offset)));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
    }
    xcb_destroy_window(connection, sender);
    xcb_flush(connection);
}

} // namespace

bool CLaunchTokens::IsToken(QByteArrayView text)
{
    return !text.isEmpty() && text.size() <= MAX_LENGTH
           && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}

CLaunchTokens CLaunchTokens::OfThisStart()
{
    CLaunchTokens tokens;
    tokens.activationToken = Checked(qgetenv(ACTIVATION_TOKEN));
    // Qt's X11 layer takes the startup id out of the environment as it
    // connects, and keeps it for the first window.
    tokens.startupId = Checked(QX11Info::isPlatformX11() ? QX11Info::nextStartupId() : qgetenv(STARTUP_ID));
    return tokens;
}

std::optional<quint32> CLaunchTokens::UserTime(QByteArrayView startupId)
{
    constexpr QByteArrayView MARK = "_TIME";
    const qsizetype at = startupId.lastIndexOf(MARK);
    if (at < 0)
        return std::nullopt;
    const QByteArrayView digits = startupId.sliced(at + MARK.size());
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool valid = false;
    const uint time = digits.toByteArray().toUInt(&valid);
    // Time 0 is the server's "now", which says nothing of the user.
    if (!valid || time == 0)
        return std::nullopt;
    return quint32(time);
}

QByteArray CLaunchTokens::Kinds() const
{
    QByteArrayList kinds;
    if (!activationToken.isEmpty())
        kinds += "activation token";
    if (!startupId.isEmpty())
        kinds += "startup id";
    return kinds.join(" and ");
}

void CLaunchTokens::Use(const std::function<void()>& raise) const
{
    // Without a token of its own, a raise must not take one the first start
    // was launched with: that one has been used or has expired.
    if (activationToken.isEmpty())
        qunsetenv(ACTIVATION_TOKEN);
    else
        qputenv(ACTIVATION_TOKEN, activationToken);
    const bool onX11 = QX11Info::isPlatformX11() && !startupId.isEmpty();
    if (onX11) {
        if (const std::optional<quint32> time = UserTime(startupId))
            ClaimUserTime(*time);
    }
    raise();
    qunsetenv(ACTIVATION_TOKEN);
    if (onX11)
        EndStartup(startupId);
}
