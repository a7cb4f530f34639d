#include "savegame/DbItem.h"

#include "engine/core/SceneObject.h"
#include "savegame/Database.h"

namespace Tarvo::Framework {

Database* DbItem::GetDatabase() {
  if (Database* db = _Database.Get()) return db;
  _Database = gameObject().GetComponentInParent<Database>(true);
  return _Database.Get();
}

}  // namespace Tarvo::Framework
