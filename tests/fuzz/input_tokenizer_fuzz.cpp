// The terminal's input tokenizer on any bytes, in any pieces, at any
// times: it ends every call, holds nothing once every wait has run out,
// and reports no mouse event before the first cell. The answers among
// them are read as the start-up questions' are, down to the terminal
// they name.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vitrine/terminal/internal/graphics_replies.hpp"
#include "vitrine/terminal/internal/input_tokenizer.hpp"

namespace {

// Some key strings of xterm's entry, as the terminal host reads them.
const std::vector<std::pair<std::string, int>> kSequences{
    {"\x1b[A", 0403}, {"\x1bOA", 0403}, {"\x1b[B", 0402}, {"\x1bOB", 0402}, {"\x1b[3~", 0512},
    {"\x1b[2~", 0513}, {"\x1bOP", 0411}, {"\x1b[15~", 0415}, {"\x1b[Z", 0541}, {"\x7f", 0407},
    {"\x1bOM", 0527}, {"\x1b[1;2P", 0431}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte: UTF-8 or not; then pieces, each a length byte (its top
  // bits the time that passes before it) and that many bytes.
  vitrine::InputTokenizer input(kSequences, (data[0] & 1) != 0);
  vitrine::Nanos now = 0;
  size_t i = 1;
  const std::vector<vitrine::TerminalQuery> queries = vitrine::graphics_queries(true);
  vitrine::TerminalAnswers answers(queries);
  const auto take = [&] {
    while (std::optional<vitrine::InputToken> t = input.next(now)) {
      if (t->kind == vitrine::InputToken::Kind::kReply) answers.take(*t);
      if (t->kind == vitrine::InputToken::Kind::kMouse && (t->mouse.row < 0 || t->mouse.col < 0)) std::abort();
      if (t->kind != vitrine::InputToken::Kind::kReply && t->bytes.empty()) std::abort();
    }
  };
  while (i < size) {
    const size_t length = data[i] & 0x1F;
    now += (data[i] >> 5) * (vitrine::kSequenceWait / 4);
    ++i;
    const size_t n = std::min(length, size - i);
    input.feed(std::string_view(reinterpret_cast<const char*>(data + i), n), now);
    i += n;
    take();
  }
  now += vitrine::kSequenceWait;
  take();
  if (input.holding()) std::abort();
  const std::optional<vitrine::GraphicsReplies> replies = vitrine::graphics_replies(answers.answers);
  const vitrine::TerminalIdentity who =
      vitrine::identify_terminal(replies, [](const char*) -> const char* { return nullptr; });
  if (replies && replies->version.size() > 128) std::abort();
  if (who.known == nullptr && who.by != "XTVERSION" && !who.name.empty()) std::abort();
  return 0;
}
