// The remote values file, fetched and activated the way the game does it:
// any text is either refused (the fetch fails) or every value it holds reads
// back under its key with at most one boolean reading.
#include <cstdint>
#include <string>

#include "platform/content/MemoryContentSource.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/RemoteConfigServer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Log::SetEcho(false);
  Log::Clear();
  RemoteConfig::Reset();
  RemoteConfigServer::Reset();
  MemoryContentSource files;
  files.Add(RemoteConfigServer::kFile, std::string(reinterpret_cast<const char*>(data), size));
  ResourceStore store(files);
  const auto served = RemoteConfigServer::Read();

  RemoteConfig::FetchAsync(0);
  for (int i = 0; i < 10 && MainThreadQueue::Pending() > 0; ++i) MainThreadQueue::Drain();
  const bool fetched = RemoteConfig::Info().lastFetchStatus == LastFetchStatus::Success;
  if (fetched != served.has_value()) __builtin_trap();
  if (!served) return 0;
  RemoteConfig::ActivateFetched();
  for (const auto& [key, text] : *served) {
    const RemoteConfigValue value = RemoteConfig::GetValue(key);
    if (value.StringValue() != text) __builtin_trap();
    (void)value.BooleanValue();
  }
  return 0;
}
