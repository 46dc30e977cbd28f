#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// The developer's rich-text logger: coloured, bold, italic or resized lines in the engine's
// log (information level, whatever the colour), tables of keys and values as blocks of lines,
// and points, circles and arrows drawn into the world for the window to show. A debug build
// binds it to its engine; unbound, every call does nothing, so a player's build pays nothing.
class DebugPlus {
public:
    static const engine::Color SuccessColor;
    static const engine::Color WarningColor;
    static const engine::Color ErrorColor;
    static const engine::Color InfoColor;
    static const engine::Color ImportantColor;

    // The engine whose log and world the calls write to, until unbound (none).
    static void bind(engine::Engine* engine) {
        engine_ = engine;
        owner_.reset();
    }
    // The same for as long as `owner` (a component's life token) lives: an engine torn down
    // without its objects' hooks still leaves no pointer behind.
    static void bindWhile(engine::Engine& engine, std::weak_ptr<int> owner) {
        engine_ = &engine;
        owner_ = std::move(owner);
    }
    static engine::Engine* bound() {
        return engine_ && (!owner_ || !owner_->expired()) ? engine_ : nullptr;
    }

    // A message's text form: texts as they are, True/False, numbers in one form on every
    // device (a point for the decimals, whatever the player's region).
    static std::string textOf(std::string_view s) { return std::string(s); }
    static std::string textOf(const char* s) { return s ? s : ""; }
    static std::string textOf(const std::string& s) { return s; }
    static std::string textOf(bool b) { return b ? "True" : "False"; }
    static std::string textOf(double v);
    // Shortest form that reads back as the same float (0.1f is "0.1", not its double's digits).
    static std::string textOf(float v);
    static std::string textOf(long long v);
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    static std::string textOf(T v) {
        return textOf(static_cast<long long>(v));
    }
    static std::string textOf(engine::Vec3 v);

    // RRGGBB, each channel clamped to 0..1, times 255, halves to even.
    static std::string colourText(engine::Color c);

    template <class T>
    static void Log(const T& message, engine::Color color) {
        write("<color=#" + colourText(color) + ">" + textOf(message) + "</color>");
    }
    // This log has no console to highlight `context` in: the line is the same.
    template <class T>
    static void Log(const T& message, engine::Color color, const engine::GameObject* /*context*/) {
        Log(message, color);
    }
    template <class T>
    static void Success(const T& message) {
        Log(message, SuccessColor);
    }
    template <class T>
    static void Warning(const T& message) {
        Log(message, WarningColor);
    }
    template <class T>
    static void Error(const T& message) {
        Log(message, ErrorColor);
    }
    template <class T>
    static void Info(const T& message) {
        Log(message, InfoColor);
    }
    template <class T>
    static void Important(const T& message) {
        Log(message, ImportantColor);
    }
    // The caller's colour text as given: "#FF8800", or a colour name.
    template <class T>
    static void LogHex(const T& message, std::string_view hexColor) {
        write("<color=" + std::string(hexColor) + ">" + textOf(message) + "</color>");
    }
    template <class T>
    static void LogBold(const T& message, engine::Color color) {
        write("<color=#" + colourText(color) + "><b>" + textOf(message) + "</b></color>");
    }
    template <class T>
    static void LogItalic(const T& message, engine::Color color) {
        write("<color=#" + colourText(color) + "><i>" + textOf(message) + "</i></color>");
    }
    template <class T>
    static void LogSize(const T& message, engine::Color color, int size) {
        write("<color=#" + colourText(color) + "><size=" + std::to_string(size) + ">" +
              textOf(message) + "</size></color>");
    }

    // A title line, then "key: value" for each entry in the container's order (a map, or a
    // list of pairs). An entry whose text cannot be made ends the table; the error passes on.
    template <class Table>
    static void LogTable(const Table& data, std::string_view title = "Data Table",
                         std::optional<engine::Color> titleColor = std::nullopt) {
        const engine::Color c = titleColor.value_or(ImportantColor);
        write("<color=#" + colourText(c) + "><b>=== " + std::string(title) + " ===</b></color>");
        const std::string key = "<color=#" + colourText(InfoColor) + "><b>";
        for (const auto& [k, v] : data) write(key + textOf(k) + ":</b></color> " + textOf(v));
    }

    // A cross of three world-axis strokes, 2 x `size` long, centred on `position`.
    static void DrawPoint(engine::Vec3 position, engine::Color color, float size = 0.1f,
                          float duration = 0);
    // A polygon of `segments` sides in the horizontal plane through `center`, from +X round
    // towards +Z; none for 0 or fewer segments.
    static void DrawCircle(engine::Vec3 center, float radius, engine::Color color,
                           int segments = 20, float duration = 0);
    // The shaft and a two-stroke head pointing back from `to`, `arrowHeadAngle` degrees off the
    // shaft each side in the arrow's horizontal plane.
    static void DrawArrow(engine::Vec3 from, engine::Vec3 to, engine::Color color,
                          float arrowHeadLength = 0.25f, float arrowHeadAngle = 20,
                          float duration = 0);

private:
    static void write(const std::string& line);
    static void line(engine::Vec3 a, engine::Vec3 b, engine::Color c, float duration);

    static engine::Engine* engine_;
    static std::optional<std::weak_ptr<int>> owner_;
};

}  // namespace game
