// What the pick lists fill in the hooks of the rooms beneath them.
#include <optional>

#include "base/seam_binders.h"
#include "lists/code_conversions.h"
#include "model/model_neighbours.h"

namespace nv::lists {
namespace {

// A flow equation's name read from a defaults file, as its code (none when unknown).
void fill_model_neighbours(nv::model::ModelNeighbours& n) {
  n.Flow_Eq_Code = [](std::string_view name) -> std::optional<int16_t> {
    const int16_t code = Flow_Eq_Code(std::string(name));
    return code != 0 ? std::optional<int16_t>(code) : std::nullopt;
  };
}

}  // namespace

void bind_lists_hooks() { nv::base::add_binder(fill_model_neighbours, nv::model::model_neighbours()); }

}  // namespace nv::lists
