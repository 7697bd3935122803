#pragma once
// Segments belong to the conservatory's segment collection alone. Everything else that names a
// segment (chain ends, the marked segment, neighbours, a facade's segment, picked nodes, balcony
// outline points) holds a non-owning handle, so no reference outlives the removal of its segment:
// a handle of a removed segment locks to nothing.
#include <any>
#include <memory>

class CSegment;

using SegmentZeiger = std::shared_ptr<CSegment>;
using SegmentRef = std::weak_ptr<CSegment>;

namespace SegmentHandle {

// The segment, or nullptr when there is none or it was removed.
inline SegmentZeiger Sperren(const SegmentRef& ref) { return ref.lock(); }

// True when the handle names this very segment (identity, never equal values). A handle of a
// removed segment names nothing.
inline bool Ist(const SegmentRef& ref, const CSegment* segment)
{
    const auto s = ref.lock();
    return s && s.get() == segment;
}
inline bool Gleich(const SegmentRef& a, const SegmentRef& b)
{
    const auto sa = a.lock();
    return sa && sa == b.lock();
}

// A point's Tag holds a SegmentRef where the model stores a picked segment; anything else
// (empty, a number) yields nullptr.
inline SegmentZeiger AusTag(const std::any& tag)
{
    if (const auto* ref = std::any_cast<SegmentRef>(&tag)) return ref->lock();
    return nullptr;
}
inline std::any AlsTag(const SegmentZeiger& segment) { return SegmentRef(segment); }

} // namespace SegmentHandle
