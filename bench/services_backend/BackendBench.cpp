// The backend encoding on a message of about 1 MB: a league of 10,000 members.
// Throughput is counted in bytes of the uncompressed message. "Tree" runs the
// record <-> tree <-> bytes layers alone; "Encode"/"Decode" add DEFLATE.
#include <benchmark/benchmark.h>

#include <string>

#include "services/backend/Encoder.h"
#include "services/backend/PlayerRecords.h"

namespace {

using Quorv::Encoding::DictionaryStream;
using Quorv::Encoding::Encoder;
using Quorv::Service::LeagueData;

LeagueData League() {
  LeagueData league;
  league.Id = Quorv::Service::LeagueId::Gold2;
  league.IsEnable = true;
  league.EndTime = 1'700'000'000;
  league.Users.emplace(10'000);
  for (std::size_t i = 0; i < league.Users->size(); ++i) {
    Quorv::Service::LeagueUserData& user = (*league.Users)[i];
    user.UserId = "player-" + std::to_string(100'000 + i * 7);
    user.LeagueId = Quorv::Service::LeagueId::Gold2;
    user.Medals = static_cast<int>(i * 13 % 5000);
    user.AllTimeMedals = static_cast<int>(i * 31 % 90'000);
    user.IsOnline = i % 3 == 0;
    Engine::Bytes data(44);
    for (std::size_t b = 0; b < data.size(); ++b) data[b] = static_cast<std::uint8_t>((i * 131 + b * 17) % 251);
    user.Data = std::move(data);
  }
  return league;
}

Engine::Bytes Message(LeagueData league) {
  DictionaryStream root;
  league.Save(root);
  return Encoder::WriteMessage(root);
}

void TreeEncode(benchmark::State& state) {
  // Saving a league changes nothing in it, so one record serves every round.
  LeagueData league = League();
  const std::size_t bytes = Message(league).size();
  for (auto _ : state) {
    DictionaryStream root;
    league.Save(root);
    benchmark::DoNotOptimize(Encoder::WriteMessage(root));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["message_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(TreeEncode)->Unit(benchmark::kMillisecond);

void TreeDecode(benchmark::State& state) {
  const Engine::Bytes message = Message(League());
  for (auto _ : state) {
    DictionaryStream root = Encoder::ParseMessage(message);
    LeagueData league;
    league.Load(root);
    benchmark::DoNotOptimize(league.Users->size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * message.size()));
}
BENCHMARK(TreeDecode)->Unit(benchmark::kMillisecond);

void Encode(benchmark::State& state) {
  LeagueData league = League();
  const std::size_t bytes = Message(league).size();
  for (auto _ : state) benchmark::DoNotOptimize(Encoder::Encode(league));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(Encode)->Unit(benchmark::kMillisecond);

void Decode(benchmark::State& state) {
  LeagueData league = League();
  const std::size_t bytes = Message(league).size();
  const Engine::Bytes wrapper = Encoder::Encode(league);
  for (auto _ : state) benchmark::DoNotOptimize(Encoder::Decode<LeagueData>(wrapper).Users->size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["wrapper_bytes"] = static_cast<double>(wrapper.size());
}
BENCHMARK(Decode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
