#include "engine/input/Cursor.h"

namespace Engine {

namespace {
bool g_visible = true;
}  // namespace

bool Cursor::visible() { return g_visible; }
void Cursor::SetVisible(bool visible) { g_visible = visible; }

}  // namespace Engine
