// Outgoing messages in MIME form through GMime; see mail_mime.h.  The library's calls go through
// the table of the library opened on first use (mime_library.h); its objects are cast to their
// base types directly, since the casting macros would name the library's type functions.
#include "platform/shims/mail/mail_mime.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/shims/libraries/content_type_library.h"
#include "platform/shims/mail/mime_library.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// GIO keeps tables for the life of the process (the MIME database), made on first use; the leak
// checker is told not to report them.  Empty without the leak checker, so its variables are
// marked [[maybe_unused]].
struct TMimeLifetimeScope {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler processLifetime;
#endif
};

// A GMime object as its base type (the base is the object's first member).
template <class Base, class Derived>
Base* AsBase(Derived* object) {
  return reinterpret_cast<Base*>(object);
}

template <class T>
struct TGObjectRef {
  explicit TGObjectRef(T* object) : Object(object) {}
  ~TGObjectRef() {
    if (Object != nullptr) MimeLibrary()->g_object_unref(Object);   // the library made it, so it is loaded
  }
  TGObjectRef(const TGObjectRef&) = delete;
  TGObjectRef& operator=(const TGObjectRef&) = delete;
  T* Object;
};

// A header text on one line: every control character (a CR or LF above all) becomes a blank.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return line;
}

void AddMailboxes(const TMimeLibrary& m, GMimeMessage* message, GMimeAddressType type, const std::vector<TMailAddress>& list) {
  for (const TMailAddress& a : list) m.g_mime_message_add_mailbox(message, type, a.Name.c_str(), a.Address.c_str());
}

std::string MimeTypeOfName(const std::string& name) {
  [[maybe_unused]] const TMimeLifetimeScope scope;
  const TContentTypeLibrary* gio = ContentTypeLibrary();
  gboolean uncertain = FALSE;
  gchar* type = gio != nullptr ? gio->g_content_type_guess(name.c_str(), nullptr, 0, &uncertain) : nullptr;
  gchar* mime = type != nullptr && !uncertain ? gio->g_content_type_get_mime_type(type) : nullptr;
  std::string result = mime != nullptr ? mime : "application/octet-stream";
  g_free(mime);
  g_free(type);
  return result;
}

void SetPartContent(const TMimeLibrary& m, GMimePart* part, GMimeStream* stream) {
  TGObjectRef<GMimeDataWrapper> wrapper(m.g_mime_data_wrapper_new_with_stream(stream, GMIME_CONTENT_ENCODING_DEFAULT));
  m.g_mime_part_set_content(part, wrapper.Object);
}

GMimeObject* NewTextPart(const TMimeLibrary& m, const std::string& body) {
  GMimeTextPart* text = m.g_mime_text_part_new_with_subtype("plain");
  m.g_mime_text_part_set_charset(text, "utf-8");
  TGObjectRef<GMimeStream> stream(m.g_mime_stream_mem_new_with_buffer(body.data(), body.size()));
  SetPartContent(m, AsBase<GMimePart>(text), stream.Object);
  GMimePart* part = AsBase<GMimePart>(text);
  m.g_mime_part_set_content_encoding(part, m.g_mime_part_get_best_content_encoding(part, GMIME_ENCODING_CONSTRAINT_7BIT));
  return AsBase<GMimeObject>(text);
}

// Null when the file cannot be opened.
GMimeObject* NewFilePart(const TMimeLibrary& m, const TMailFile& file) {
  const int fd = open(file.Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  const std::string type = MimeTypeOfName(file.Name);
  const size_t slash = type.find('/');
  GMimePart* part = m.g_mime_part_new_with_type(type.substr(0, slash).c_str(), type.substr(slash + 1).c_str());
  TGObjectRef<GMimeStream> stream(m.g_mime_stream_fs_new(fd));  // the stream closes fd
  SetPartContent(m, part, stream.Object);
  m.g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
  m.g_mime_part_set_filename(part, OneLine(file.Name).c_str());
  return AsBase<GMimeObject>(part);
}

GDateTime* NewDate(const TMailDate& date) {
  GTimeZone* zone = g_time_zone_new_local();
  GDateTime* result = g_date_time_new(zone, date.Year, date.Month, date.Day, date.Hour, date.Minute, date.Second);
  g_time_zone_unref(zone);
  return result;
}

// The whole message; null when a file cannot be opened.
GMimeMessage* NewMessage(const TMimeLibrary& m, const TMailDraft& draft, bool withBcc) {
  GMimeMessage* message = m.g_mime_message_new(TRUE);
  AddMailboxes(m, message, GMIME_ADDRESS_TYPE_FROM, {draft.From});
  AddMailboxes(m, message, GMIME_ADDRESS_TYPE_TO, draft.To);
  AddMailboxes(m, message, GMIME_ADDRESS_TYPE_CC, draft.Cc);
  if (withBcc) AddMailboxes(m, message, GMIME_ADDRESS_TYPE_BCC, draft.Bcc);
  m.g_mime_message_set_subject(message, OneLine(draft.Subject).c_str(), "utf-8");
  if (GDateTime* date = NewDate(draft.Date)) {
    m.g_mime_message_set_date(message, date);
    g_date_time_unref(date);
  }
  m.g_mime_message_set_message_id(message, draft.MessageId.c_str());
  TGObjectRef<GMimeMultipart> mixed(m.g_mime_multipart_new_with_subtype("mixed"));
  TGObjectRef<GMimeObject> text(NewTextPart(m, draft.Body));
  m.g_mime_multipart_add(mixed.Object, text.Object);
  for (const TMailFile& file : draft.Files) {
    TGObjectRef<GMimeObject> part(NewFilePart(m, file));
    if (part.Object == nullptr) {
      m.g_object_unref(message);
      return nullptr;
    }
    m.g_mime_multipart_add(mixed.Object, part.Object);
  }
  m.g_mime_message_set_mime_part(message, AsBase<GMimeObject>(mixed.Object));
  return message;
}

}  // namespace

bool HasMailControlCharacter(std::string_view text) {
  for (const unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// A display name as it may stand before "<address>": nothing, one quoted string, or words that
// hold none of the characters that separate or start addresses, groups or comments.
bool IsDisplayName(std::string_view name) {
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
    for (size_t i = 1; i + 1 < name.size(); ++i) {
      if (name[i] == '"') return false;                              // a quote ends it too early
      if (name[i] == '\\' && ++i + 1 == name.size()) return false;   // its closing quote is escaped
    }
    return true;
  }
  return name.find_first_of("\"<>,;:@()[]\\") == std::string_view::npos;
}

// Whether the whole entry is the one mailbox the parser read: the address alone, or a display name
// and the address in angle brackets, with nothing before or after.  The parser itself reads the
// first address of "a@x.test;b@y.test" or "a@x.test garbage" and drops the rest without a word.
bool IsWholeMailbox(std::string_view text, std::string_view mailbox) {
  const std::string_view entry = Trimmed(text);
  if (entry == mailbox) return true;
  const size_t open = entry.rfind('<');
  if (entry.empty() || entry.back() != '>' || open == std::string_view::npos) return false;
  if (entry.substr(open + 1, entry.size() - open - 2) != mailbox) return false;
  return IsDisplayName(Trimmed(entry.substr(0, open)));
}

}  // namespace

bool ParseMailAddress(std::string_view text, TMailAddress& address) {
  if (HasMailControlCharacter(text)) return false;
  const TMimeLibrary* library = MimeLibrary();
  if (library == nullptr) return false;
  const TMimeLibrary& m = *library;
  const std::string copy(text);
  TGObjectRef<InternetAddressList> list(m.internet_address_list_parse(nullptr, copy.c_str()));
  if (list.Object == nullptr || m.internet_address_list_length(list.Object) != 1) return false;
  InternetAddress* one = m.internet_address_list_get_address(list.Object, 0);
  if (one == nullptr ||
      !m.g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(one), m.internet_address_mailbox_get_type()))
    return false;
  const char* addr = m.internet_address_mailbox_get_addr(reinterpret_cast<InternetAddressMailbox*>(one));
  const std::string_view mailbox = addr != nullptr ? addr : "";
  const size_t at = mailbox.find('@');
  if (at == 0 || at == std::string_view::npos || at + 1 == mailbox.size()) return false;
  if (mailbox.find_first_of(" \"<>,;") != std::string_view::npos) return false;
  if (!IsWholeMailbox(text, mailbox)) return false;
  const char* name = m.internet_address_get_name(one);
  address.Name = name != nullptr ? name : "";
  address.Address = std::string(mailbox);
  return true;
}

bool WriteMimeMessage(const TMailDraft& draft, int fd, bool crlf, bool withBcc) {
  const TMimeLibrary* library = MimeLibrary();
  if (library == nullptr) return false;
  const TMimeLibrary& m = *library;
  TGObjectRef<GMimeMessage> message(NewMessage(m, draft, withBcc));
  if (message.Object == nullptr) return false;
  GMimeFormatOptions* options = m.g_mime_format_options_new();
  m.g_mime_format_options_set_newline_format(options, crlf ? GMIME_NEWLINE_FORMAT_DOS : GMIME_NEWLINE_FORMAT_UNIX);
  m.g_mime_format_options_set_param_encoding_method(options, GMIME_PARAM_ENCODING_METHOD_RFC2231);
  TGObjectRef<GMimeStream> out(m.g_mime_stream_fs_new(fd));
  m.g_mime_stream_fs_set_owner(reinterpret_cast<GMimeStreamFs*>(out.Object), FALSE);
  const ssize_t written = m.g_mime_object_write_to_stream(AsBase<GMimeObject>(message.Object), options, out.Object);
  const bool flushed = m.g_mime_stream_flush(out.Object) == 0;
  m.g_mime_format_options_free(options);
  return written >= 0 && flushed;
}
