// FreeType and fontconfig through dlopen, by the sonames their Debian
// packages (libfreetype6, libfontconfig1) install.
#include "platform/common/font_libraries.h"

#include <dlfcn.h>

namespace plat {
namespace {

constexpr const char* kFreeTypeName = "libfreetype.so.6";
constexpr const char* kFontconfigName = "libfontconfig.so.1";

std::string LastDlError() {
  const char* e = dlerror();
  return e ? e : "unknown error";
}

void* Open(const char* name, std::string* error) {
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) *error = std::string("cannot load ") + name + ": " + LastDlError();
  return handle;
}

// Finds one call; on the first one missing, says which and gives up.
class Finder {
 public:
  Finder(void* handle, const char* library, std::string* error)
      : m_handle(handle), m_library(library), m_error(error) {}
  template <typename Fn>
  Finder& operator()(const char* name, Fn* fn) {
    if (!m_ok) return *this;
    void* symbol = dlsym(m_handle, name);
    if (!symbol) {
      *m_error = std::string(m_library) + " has no " + name;
      m_ok = false;
      return *this;
    }
    *fn = reinterpret_cast<Fn>(symbol);
    return *this;
  }
  bool Ok() const { return m_ok; }

 private:
  void* m_handle;
  const char* m_library;
  std::string* m_error;
  bool m_ok = true;
};

const char* SonameOf(const FreeTypeCalls&) { return kFreeTypeName; }
const char* SonameOf(const FontconfigCalls&) { return kFontconfigName; }

void FindCalls(Finder& find, FreeTypeCalls& c) {
  find("FT_Init_FreeType", &c.initFreeType)("FT_Done_FreeType", &c.doneFreeType)(
      "FT_New_Face", &c.newFace)("FT_Done_Face", &c.doneFace)(
      "FT_Set_Pixel_Sizes", &c.setPixelSizes)("FT_Load_Char", &c.loadChar);
}

void FindCalls(Finder& find, FontconfigCalls& c) {
  find("FcInitLoadConfigAndFonts", &c.initLoadConfigAndFonts)("FcConfigDestroy", &c.configDestroy)(
      "FcPatternCreate", &c.patternCreate)("FcPatternDestroy", &c.patternDestroy)(
      "FcPatternAddString", &c.patternAddString)("FcPatternAddInteger", &c.patternAddInteger)(
      "FcPatternAddBool", &c.patternAddBool)("FcPatternGetString", &c.patternGetString)(
      "FcPatternGetInteger", &c.patternGetInteger)("FcConfigSubstitute", &c.configSubstitute)(
      "FcDefaultSubstitute", &c.defaultSubstitute)("FcFontMatch", &c.fontMatch)(
      "FcWeightFromOpenType", &c.weightFromOpenType)("FcFini", &c.fini);
}

// FreeType frees everything with FT_Done_FreeType; fontconfig keeps tables
// for the process (default languages, object names) that only FcFini frees.
void HandBack(const FreeTypeCalls&) {}
void HandBack(const FontconfigCalls& c) { c.fini(); }

}  // namespace

template <typename CallTable>
FontLibrary<CallTable>::FontLibrary() {
  const char* name = SonameOf(m_calls);
  // A library someone else already loaded is taken as it is: one more
  // reference, which the destructor gives back.
  void* handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
  m_wasLoaded = handle != nullptr;
  if (!handle) handle = Open(name, &m_error);
  if (!handle) return;
  Finder find(handle, name, &m_error);
  FindCalls(find, m_calls);
  if (!find.Ok()) {
    dlclose(handle);
    return;
  }
  m_handle = handle;
}

template <typename CallTable>
FontLibrary<CallTable>::~FontLibrary() {
  if (!m_handle) return;
  if (!m_wasLoaded) HandBack(m_calls);
  dlclose(m_handle);
}

template class FontLibrary<FreeTypeCalls>;
template class FontLibrary<FontconfigCalls>;

}  // namespace plat
