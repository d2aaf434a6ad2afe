// The system image lists; see shell_icons.h.
//
// Invariant: both lists hold the same icons at the same indexes; `named` maps each icon name
// looked up since the icon folders last changed to its index.
#include "platform/shims/shell/shell_icons.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/os/folders/user_dirs.h"
#include "platform/shims/shell/shell_namespace.h"

namespace {

using IconArt = std::array<std::string_view, 16>;

// 16 x 16 pictures, one letter a pixel ('.' transparent); the large icons double every pixel.
constexpr IconArt kFolderArt = {
    "................", "................", ".ooooo..........", "oyyyyyo.........",
    "oyyyyyyoooooooo.", "ollllllllllllllo", "olyyyyyyyyyyyyyo", "olyyyyyyyyyyyyyo",
    "olyyyyyyyyyyyyyo", "olyyyyyyyyyyyyyo", "olyyyyyyyyyyyyyo", "olyyyyyyyyyyyyyo",
    "olyyyyyyyyyyyyyo", "oooooooooooooooo", "................", "................",
};
constexpr IconArt kFileArt = {
    "..ooooooooo.....", "..owwwwwwwoo....", "..owwwwwwwogo...", "..owwwwwwwoggo..",
    "..owwwwwwwooooo.", "..owwwwwwwwwwwo.", "..owwwwwwwwwwwo.", "..owssssssssswo.",
    "..owwwwwwwwwwwo.", "..owssssssssswo.", "..owwwwwwwwwwwo.", "..owssssssssswo.",
    "..owwwwwwwwwwwo.", "..owwwwwwwwwwwo.", "..ooooooooooooo.", "................",
};
constexpr IconArt kOpenFolderArt = {
    "................", "................", ".ooooo..........", "oyyyyyo.........",
    "oyyyyyyoooooooo.", "oyyyyyyyyyyyyyo.", "oyyoooooooooooooo", "oyollllllllllllo",
    "oyolllllllllllo.", "ooollllllllllo..", "oolllllllllllo..", "olllllllllllo...",
    "ooooooooooooo...", "................", "................", "................",
};
constexpr IconArt kComputerArt = {
    "................", ".oooooooooooooo.", ".obbbbbbbbbbbbo.", ".obbbbbbbbbbbbo.",
    ".obbbbbbbbbbbbo.", ".obbbbbbbbbbbbo.", ".obbbbbbbbbbbbo.", ".obbbbbbbbbbbbo.",
    ".oooooooooooooo.", "......oooo......", "......oooo......", "...oooooooooo...",
    "...ossssssssso..", "...oooooooooo...", "................", "................",
};
constexpr IconArt kHomeArt = {
    "................", ".......oo.......", "......owwo......", ".....owwwwo.....",
    "....owwwwwwo....", "...owwwwwwwwo...", "..owwwwwwwwwwo..", ".oooowwwwwwoooo.",
    "....owwoowwo....", "....owwoowwo....", "....owwoowwo....", "....owwoowwo....",
    "....oooooooo....", "................", "................", "................",
};
// Overlays: drawn over the lower left quarter of an icon.
constexpr IconArt kShareOverlayArt = {
    "................", "................", "................", "................",
    "................", "................", "................", "................",
    "................", "...hh...........", "..hhhh..........", ".hhhhhh.........",
    "hhhhhhhh........", "oooooooo........", "................", "................",
};
constexpr IconArt kLinkOverlayArt = {
    "................", "................", "................", "................",
    "................", "................", "................", "................",
    "oooooooo........", "owwwwwwo........", "owwoooow........", "owwwoowo........",
    "owwowowo........", "owowwwwo........", "owwwwwwo........", "oooooooo........",
};

// Straight-alpha 0xAARRGGBB.
std::uint32_t ArtPixel(char letter, const IconArt& art) {
  switch (letter) {
    // The outline colour depends on which constant `art` refers to, compared by address. A copy of
    // a folder picture would get the grey outline, so the art is passed by reference all the way.
    case 'o': return &art == &kFolderArt || &art == &kOpenFolderArt ? 0xFF9C7A1E : 0xFF606060;
    case 'y': return 0xFFF2C94C;
    case 'l': return 0xFFFBE6A2;
    case 'w': return 0xFFFFFFFF;
    case 'g': return 0xFFD0D0D0;
    case 's': return 0xFFA0A0A0;
    case 'b': return 0xFF3A6EA5;
    case 'h': return 0xFF3070D0;
    // Zero is fully transparent, which is what '.' relies on.
    default: return 0;
  }
}

// At scale 2 each letter fills a 2 x 2 block: the pixel at x 5, y 3 reads letter 2 of row 1. The
// letters are indexed without a bounds check, so every row of a picture needs 16 of them.
std::vector<std::uint32_t> ArtPixels(const IconArt& art, int scale) {
  const int side = 16 * scale;
  std::vector<std::uint32_t> pixels(std::size_t(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) pixels[std::size_t(y) * side + x] = ArtPixel(art[y / scale][x / scale], art);
  return pixels;
}

// Adds one square 32-bit picture to the list and answers its index.
int AddPixels(HIMAGELIST list, const std::vector<std::uint32_t>& pixels, int side) {
  BITMAPINFO info{};
  // The negative height makes the bitmap top-down, so the first row of `pixels` is the top row.
  // Rows of 32-bit pixels have no padding, which lets one straight copy fill the picture.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
  const int index = ImageList_Add(list, picture, nullptr);
  // The image list keeps its own copy of the pixels, so the bitmap can go at once.
  DeleteObject(picture);
  return index;
}

// The drawing of ours that stands for an icon name the theme lacks.
const IconArt& FallbackArt(std::string_view name) {
  if (name == "folder-open") return kOpenFolderArt;
  if (name == "computer") return kComputerArt;
  if (name == "user-home") return kHomeArt;
  if (name.starts_with("folder") || name.starts_with("user-")) return kFolderArt;
  return kFileArt;
}

// The folders searched for icon themes: $XDG_DATA_HOME/icons, then each $XDG_DATA_DIRS/icons.
std::vector<std::string> IconBaseFolders() {
  std::vector<std::string> bases{XdgDataHome() + "/icons"};
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  // An empty variable counts as unset, and both give the standard two folders.
  std::string_view rest = dirs != nullptr && *dirs != '\0' ? dirs : "/usr/local/share:/usr/share";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // Empty parts are passed over: "/a::/b" gives /a/icons and /b/icons. The order is kept, since
    // ThemeIcon takes the first match.
    if (!dir.empty()) bases.push_back(std::string(dir) + "/icons");
  }
  return bases;
}

// The theme's PNG of the name at exactly `side` pixels, if any.
std::optional<std::vector<std::uint32_t>> ThemeIcon(const std::vector<std::string>& bases, std::string_view name,
                                                    int side) {
  static constexpr std::string_view kThemes[] = {"Adwaita", "hicolor"};
  static constexpr std::string_view kContexts[] = {"places", "devices", "mimetypes", "apps", "status", "legacy"};
  const std::string size = std::to_string(side) + "x" + std::to_string(side);
  // The theme is the outer loop, so an Adwaita icon in any base folder wins over a hicolor one in
  // the first. A file tried looks like /usr/share/icons/Adwaita/16x16/places/user-home.png.
  for (std::string_view theme : kThemes)
    for (const std::string& base : bases)
      for (std::string_view context : kContexts) {
        const std::string file = base + "/" + std::string(theme) + "/" + size + "/" + std::string(context) + "/" +
                                 std::string(name) + ".png";
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto decoded = gdi::DecodePng(bytes);
        // The folder name promises a size but the file decides. AddPixels copies the pixels into a
        // bitmap of `side` squared, so a picture of another size must not pass; like an
        // undecodable file, it only moves the search on.
        if (decoded.status == gdi::CodecStatus::Ok && decoded.value.width == side && decoded.value.height == side)
          return std::move(decoded.value.pixels);
      }
  return std::nullopt;
}

// `lock` guards `bases`, `named` and the adding of pictures. The two handles are set in the
// constructor and do not change afterwards.
struct SystemLists {
  std::mutex lock;
  HIMAGELIST small = nullptr;
  HIMAGELIST large = nullptr;
  std::vector<std::string> bases;          // the icon folders the names were looked up in
  std::map<std::string, int, std::less<>> named;

  SystemLists() {
    small = ImageList_Create(16, 16, ILC_COLOR32, 4, 4);
    large = ImageList_Create(32, 32, ILC_COLOR32, 4, 4);
    // The order here fixes the indexes: folder 0, file 1, share overlay 2, link overlay 3. The
    // overlay calls below use 2 and 3, so a picture put in ahead of them would shift them.
    for (const IconArt* art : {&kFolderArt, &kFileArt, &kShareOverlayArt, &kLinkOverlayArt}) {
      AddPixels(small, ArtPixels(*art, 1), 16);
      AddPixels(large, ArtPixels(*art, 2), 32);
    }
    for (HIMAGELIST list : {small, large}) {
      ImageList_SetOverlayImage(list, 2, kShellShareOverlay);
      ImageList_SetOverlayImage(list, 3, kShellLinkOverlay);
    }
  }
};

SystemLists& SystemIconLists() {
  // The first call makes the lists, and a static local is initialised once even when threads race
  // for it. They are never deleted, so the handles given out stay good until the program ends.
  static SystemLists* lists = new SystemLists();   // lives for the whole program
  return *lists;
}

}  // namespace

namespace shell {

// The plain folder and file are answered from fixed indexes without the lock. Any other name is
// drawn and added to both lists the first time it is asked for and found in `named` after that.
int SystemIconIndex(std::string_view iconName) {
  if (iconName == "folder") return kShellFolderIconIndex;
  if (iconName.empty()) return kShellFileIconIndex;
  SystemLists& lists = SystemIconLists();
  // Worked out on every call, so a change of the environment is noticed, and before the lock is
  // taken, to hold it for less time.
  std::vector<std::string> bases = IconBaseFolders();
  const std::lock_guard<std::mutex> guard(lists.lock);
  if (bases != lists.bases) {
    // Only the names are forgotten. The pictures stay in the lists, so indexes handed out earlier
    // still show what they did, and a name asked for again gets a new index.
    lists.named.clear();
    lists.bases = std::move(bases);
  }
  if (auto it = lists.named.find(iconName); it != lists.named.end()) return it->second;
  const IconArt& art = FallbackArt(iconName);
  // Each size is looked up by itself: a theme with only the 16 pixel icon supplies the small list,
  // while the large one gets the fallback drawing.
  const auto small = ThemeIcon(lists.bases, iconName, 16), large = ThemeIcon(lists.bases, iconName, 32);
  const int index = AddPixels(lists.small, small ? *small : ArtPixels(art, 1), 16);
  // Something has to be added to the large list whenever the small one grows. The index returned
  // is the small list's and is used for both.
  AddPixels(lists.large, large ? *large : ArtPixels(art, 2), 32);
  lists.named.emplace(std::string(iconName), index);
  return index;
}

// Needs no lock: the handles are fixed once the lists are made, and only their contents grow.
HIMAGELIST SystemImageList(bool small) { return small ? SystemIconLists().small : SystemIconLists().large; }

// Compares the path as text, so `native` has to be spelt as the user folders are. The names
// returned are literals and outlive the call; an empty one means the folder has no icon of its
// own.
std::string_view SpecialFolderIconName(std::string_view native) {
  static constexpr std::pair<std::string_view, std::string_view> kUserFolderIcons[] = {
      {"DESKTOP", "user-desktop"},     {"DOCUMENTS", "folder-documents"},     {"DOWNLOAD", "folder-download"},
      {"MUSIC", "folder-music"},       {"PICTURES", "folder-pictures"},       {"PUBLICSHARE", "folder-publicshare"},
      {"TEMPLATES", "folder-templates"}, {"VIDEOS", "folder-videos"},
  };
  const auto folders = XdgUserDirs();   // one reading of the user folders' file
  // The first match in the table's order wins when two user folders share a path.
  for (const auto& [name, icon] : kUserFolderIcons)
    if (const auto found = folders->find(name); found != folders->end() && found->second == native) return icon;
  // Tested after the table, so a user folder that is set to the home folder itself shows the
  // table's icon and not "user-home".
  if (native == HomeFolder()) return "user-home";
  if (native == SpecialFolderNativePath(CSIDL_BITBUCKET)) return "user-trash";
  return {};
}

}  // namespace shell
