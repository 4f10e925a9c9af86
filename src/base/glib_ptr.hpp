/*
 * Ties GLib's release functions to std::unique_ptr, so that each pointer has one owner and is
 * released when that owner goes. GObjectPtr takes over one reference and adds none; GBoxedPtr
 * carries its release function in the type, at no cost in size.
 */
#pragma once
// Owning pointers for GLib-allocated strings, GObjects and boxed types.

#include <memory>

#include <glib-object.h>

namespace base {

struct GFreeDeleter {
    void operator()(void* pointer) const { g_free(pointer); }
};
using GCharPtr = std::unique_ptr<char, GFreeDeleter>;

struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

template <class T, void (*Free)(T*)>
struct GBoxedDeleter {
    void operator()(T* boxed) const { Free(boxed); }
};
template <class T, void (*Free)(T*)>
using GBoxedPtr = std::unique_ptr<T, GBoxedDeleter<T, Free>>;

using GErrorPtr = GBoxedPtr<GError, g_error_free>;
using GVariantPtr = GBoxedPtr<GVariant, g_variant_unref>;
using GStrvPtr = GBoxedPtr<char*, g_strfreev>;

}  // namespace base
