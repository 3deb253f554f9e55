/*
 * Answers path and name queries on resource handles, giving one shared empty string where no asset
 * is set, and interpolates keyframe tracks.
 */
#include "engine/resources.h"

#include "engine/scene_object.h"

namespace engine {

namespace {
const std::string kEmpty;
}

const std::string& Image::Path() const { return asset ? asset->path : kEmpty; }
const std::string& SoundFile::Path() const { return asset ? asset->path : kEmpty; }
const std::string& Clip::Name() const { return asset ? asset->name : kEmpty; }
const std::string& Template::Path() const { return asset ? asset->path : kEmpty; }

// Outside the track the end values hold; inside, neighbours blend linearly: times 0 and 2 at t =
// 0.5 give c = 0.25. The scan needs ascending times with one value for each.
Vec3 KeyframeTrack::Sample(float t, Vec3 fallback) const {
  if (times.empty()) return fallback;
  if (t <= times.front()) return values.front();
  for (size_t i = 1; i < times.size(); ++i) {
    if (t <= times[i]) {
      const float span = times[i] - times[i - 1];
      const float c = span > 0 ? (t - times[i - 1]) / span : 1.0f;
      return values[i - 1] + (values[i] - values[i - 1]) * c;
    }
  }
  return values.back();
}

}  // namespace engine
