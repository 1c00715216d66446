// Byte blocks held by handle. A handle is checked against the live blocks,
// so a block freed twice or a stray handle is refused, never freed again.
#include "platform/files/files.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

struct GlobalBlock {
    GlobalBlock(void* memory, DWORD bytes) : memory(memory), size(bytes) {}
    ~GlobalBlock() { std::free(memory); }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    void* memory;
    DWORD size;
};

namespace {

std::unordered_map<HGLOBAL, std::unique_ptr<GlobalBlock>>& LiveBlocks() {
    static std::unordered_map<HGLOBAL, std::unique_ptr<GlobalBlock>> blocks;
    return blocks;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    // calloc leaves large blocks to the kernel's zero pages: nothing is
    // touched before it is used.
    const std::size_t asked = bytes ? bytes : 1;
    void* memory = (flags & GMEM_ZEROINIT) ? std::calloc(asked, 1) : std::malloc(asked);
    if (!memory) {
        std::fprintf(stderr, "corvel31: cannot allocate a block of %u bytes: out of memory\n",
                     static_cast<unsigned>(bytes));
        return nullptr;
    }
    auto block = std::make_unique<GlobalBlock>(memory, bytes);
    const HGLOBAL handle = block.get();
    LiveBlocks().emplace(handle, std::move(block));
    return handle;
}

DWORD GlobalSize(HGLOBAL block) {
    const auto it = LiveBlocks().find(block);
    return it == LiveBlocks().end() ? 0 : it->second->size;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    return LiveBlocks().erase(block) ? nullptr : block;
}
