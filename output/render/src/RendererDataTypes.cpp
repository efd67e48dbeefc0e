/*
 * Keeps the data types each renderer class has declared, and decides from them whether a given
 * renderer may take a job of some type.
 */
#include <render/AbstractRenderingPlugin.h>

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kest {

namespace {

using DeclaredTypes = std::unordered_map<std::type_index, std::vector<int> >;

// Lives as long as the process: renderer classes stay loaded until the end.
DeclaredTypes& Declarations()
{
    static DeclaredTypes* declarations = new DeclaredTypes;
    return *declarations;
}

}  // namespace

void DeclareRenderedDataTypes(const std::type_info& rendererClass, std::initializer_list<int> types)
{
    // Declaring again replaces the class's earlier list.
    Declarations()[std::type_index(rendererClass)] = std::vector<int>(types);
}

bool RendererMayRender(AbstractRenderingPlugin& renderer, int type)
{
    if (!renderer.getRendererOperability()) return false;
    const DeclaredTypes& declarations = Declarations();
    auto it = declarations.find(std::type_index(typeid(renderer)));
    // A class that declared nothing may render every type, one with an empty list none.
    if (it == declarations.end()) return true;
    return std::find(it->second.begin(), it->second.end(), type) != it->second.end();
}

}  // namespace kest
