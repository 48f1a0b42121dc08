/*
 * Asks the X server over Qt's own xcb connection where a top-level window's top left corner is,
 * and turns the answer into Qt's device-independent pixels; any step that cannot be done gives no
 * position.
 */
#include "designer/base/ServerWindowOrigin.h"

#include <QGuiApplication>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// xcb hands its replies over as memory the caller frees with free(), so each reply is held with
// std::free as its deleter.
template <typename Reply> using TReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> TReply<Reply> Owned(Reply *reply)
{
    return TReply<Reply>(reply, &std::free);
}

} // namespace

std::optional<QPoint> ServerWindowOrigin(const QWindow &window)
{
    // Only the xcb platform has the window on an X server (offscreen answers the same
    // interface without one).
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb") || !window.handle())
        return std::nullopt;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // The geometry reply is wanted only for the window's root, the window its origin is translated
    // into.
    const auto geometry = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return std::nullopt;
    // Translating the window's own point (0, 0) into root coordinates gives where the server has
    // it on the screen, whatever frame the window manager put round it.
    const auto origin = Owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!origin)
        return std::nullopt;
    // Server coordinates are device pixels: at a ratio of 2, a server x of 301 gives 150.5, which
    // nearbyint under the default rounding makes 150.
    const double ratio = window.devicePixelRatio() > 0 ? window.devicePixelRatio() : 1.0;
    return QPoint(static_cast<int>(std::nearbyint(origin->dst_x / ratio)),
                  static_cast<int>(std::nearbyint(origin->dst_y / ratio)));
}
