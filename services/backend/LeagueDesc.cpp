#include "services/backend/LeagueDesc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"

namespace Quorv::Service {
namespace {

using A = LeagueAdvancement;
using L = LeagueId;

const std::array<LeagueDesc, 20>& Descriptions() {
  // Id, days, battle cash, squad points, first-place cash, advance value, demote percent, advancement.
  static const std::array<LeagueDesc, 20> table = {{
      LeagueDesc({L::None, 1, 200, 2, 100, 10, -1, A::Fixed}),
      LeagueDesc({L::Rookie3, 1, 400, 1, 1000, 50, -1, A::Fixed}),
      LeagueDesc({L::Rookie2, 1, 500, 1, 1200, 100, -1, A::Fixed}),
      LeagueDesc({L::Rookie1, 1, 600, 1, 1400, 150, -1, A::Fixed}),
      LeagueDesc({L::Bronze3, 1, 800, 2, 2000, 50, -1, A::Relative}),
      LeagueDesc({L::Bronze2, 1, 900, 2, 2250, 50, 30, A::Relative}),
      LeagueDesc({L::Bronze1, 1, 1000, 2, 2500, 50, 30, A::Relative}),
      LeagueDesc({L::Silver3, 3, 1250, 3, 3000, 30, -1, A::Relative}),
      LeagueDesc({L::Silver2, 3, 1500, 3, 3250, 30, 30, A::Relative}),
      LeagueDesc({L::Silver1, 3, 1750, 3, 3500, 30, 30, A::Relative}),
      LeagueDesc({L::Gold3, 7, 2000, 4, 4000, 10, -1, A::Relative}),
      LeagueDesc({L::Gold2, 7, 2250, 4, 4250, 10, 30, A::Relative}),
      LeagueDesc({L::Gold1, 7, 2500, 4, 4500, 10, 30, A::Relative}),
      LeagueDesc({L::Elite3, 7, 2750, 5, 5000, 10, 30, A::Relative}),
      LeagueDesc({L::Elite2, 7, 3000, 5, 5250, 10, 30, A::Relative}),
      LeagueDesc({L::Elite1, 7, 3250, 5, 5500, 10, 30, A::Relative}),
      LeagueDesc({L::Master3, 7, 3500, 6, 6000, 10, 30, A::Relative}),
      LeagueDesc({L::Master2, 7, 3750, 6, 6250, 10, 30, A::Relative}),
      LeagueDesc({L::Master1, 7, 4000, 6, 6500, 10, 30, A::Relative}),
      LeagueDesc({L::Champion, 7, 5000, 7, 7000, 0, 30, A::Relative}),
  }};
  return table;
}

// The service's share: percentage times the float 0.01 times n, single precision, floored.
int Share(int percent, int n) {
  const float rate = static_cast<float>(percent) * 0.01f;
  return Engine::Mathf::FloorToInt(rate * static_cast<float>(n));
}

}  // namespace

bool LeagueDesc::UserMedalComparer::operator()(const std::shared_ptr<IUser>& a, const std::shared_ptr<IUser>& b) const {
  if (a->Medals() != b->Medals()) return a->Medals() > b->Medals();
  return a->Power() > b->Power();
}

const LeagueDesc* LeagueDesc::GetDesc(LeagueId id) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= Descriptions().size()) return nullptr;
  return &Descriptions()[index];
}

std::vector<LeagueDesc::LeagueSection> LeagueDesc::CalcLeagueAdvancement(std::vector<std::shared_ptr<IUser>>& users,
                                                                        LeagueId currentLeague) {
  const LeagueDesc* desc = GetDesc(currentLeague);
  if (desc == nullptr) {
    throw Engine::ArgumentOutOfRangeException("no league " + std::to_string(static_cast<int>(currentLeague)));
  }
  const int id = static_cast<int>(desc->Id());
  const auto previousId = static_cast<LeagueId>(id > 0 ? id - 1 : id);
  const auto nextId = static_cast<LeagueId>(std::min(id + 1, static_cast<int>(LeagueId::Champion)));
  LeagueSection previous(previousId);
  LeagueSection same(currentLeague);
  LeagueSection next(nextId);

  std::sort(users.begin(), users.end(), UserMedalComparer());
  const int n = static_cast<int>(users.size());
  const bool tooFew = n < MINUSERINLEAGUE;

  if (desc->Advancement() == LeagueAdvancement::Relative) {
    const int advance = Share(desc->AdvanceValue(), n);
    const int demote = Share(desc->DemotePercent(), n);
    for (int i = 0; i < n; ++i) {
      const auto& user = users[static_cast<std::size_t>(i)];
      user->SetOrder(i + 1);
      // advance + 1 players move up and demote - 1 move down by position: the service's own counts.
      if (!tooFew && user->Medals() >= 1 && i <= advance && desc->Id() != LeagueId::Champion) {
        next.Add(user);
      } else if (static_cast<int>(previousId) > 4 && user->Medals() == 0) {
        previous.Add(user);
      } else if (!tooFew && i > n - demote && desc->Id() != LeagueId::None) {
        previous.Add(user);
      } else {
        same.Add(user);
      }
    }
  } else {
    for (int i = 0; i < n; ++i) {
      const auto& user = users[static_cast<std::size_t>(i)];
      user->SetOrder(i + 1);
      if (!tooFew && user->Medals() >= desc->AdvanceValue()) {
        next.Add(user);
      } else {
        same.Add(user);
      }
    }
  }

  std::vector<LeagueSection> sections;
  for (LeagueSection* section : {&next, &same, &previous}) {
    if (section->Count() > 0) sections.push_back(std::move(*section));
  }
  return sections;
}

}  // namespace Quorv::Service
