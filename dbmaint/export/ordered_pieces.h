#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "../text/text_builder.h"

namespace dbmaint {

// Puts `count` pieces of text together on worker threads (a single piece on
// the calling thread) and hands them to `write` on the calling thread, in
// order, each as soon as it and those before it are ready. `produce(i, text)`
// puts piece i into an empty `text`; it may run on any thread, several at
// once. Only a few pieces are held at a time. An exception thrown by either
// ends the work and is thrown on.
void writePiecesInOrder(std::size_t count,
                        const std::function<void(std::size_t, TextBuilder&)>& produce,
                        const std::function<void(std::string_view)>& write);

}  // namespace dbmaint
