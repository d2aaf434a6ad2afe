// Outgoing messages in MIME form through GMime; see mail_mime.h.
#include "platform/shims/mail/mail_mime.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <gmime/gmime.h>
#include <unistd.h>

#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// GMime and GIO keep tables for the life of the process (charsets, the MIME database), made on
// first use; the leak checker is told not to report them.
struct TMimeLifetimeScope {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler processLifetime;
#endif
};

void InitMime() {
  static std::once_flag once;
  std::call_once(once, [] {
    const TMimeLifetimeScope scope;
    g_mime_init();
  });
}

template <class T>
struct TGObjectRef {
  explicit TGObjectRef(T* object) : Object(object) {}
  ~TGObjectRef() {
    if (Object != nullptr) g_object_unref(Object);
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

void AddMailboxes(GMimeMessage* message, GMimeAddressType type, const std::vector<TMailAddress>& list) {
  for (const TMailAddress& a : list) g_mime_message_add_mailbox(message, type, a.Name.c_str(), a.Address.c_str());
}

std::string MimeTypeOfName(const std::string& name) {
  const TMimeLifetimeScope scope;
  gboolean uncertain = FALSE;
  gchar* type = g_content_type_guess(name.c_str(), nullptr, 0, &uncertain);
  gchar* mime = type != nullptr && !uncertain ? g_content_type_get_mime_type(type) : nullptr;
  std::string result = mime != nullptr ? mime : "application/octet-stream";
  g_free(mime);
  g_free(type);
  return result;
}

void SetPartContent(GMimePart* part, GMimeStream* stream) {
  TGObjectRef<GMimeDataWrapper> wrapper(g_mime_data_wrapper_new_with_stream(stream, GMIME_CONTENT_ENCODING_DEFAULT));
  g_mime_part_set_content(part, wrapper.Object);
}

GMimeObject* NewTextPart(const std::string& body) {
  GMimeTextPart* text = g_mime_text_part_new_with_subtype("plain");
  g_mime_text_part_set_charset(text, "utf-8");
  TGObjectRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(body.data(), body.size()));
  SetPartContent(GMIME_PART(text), stream.Object);
  GMimePart* part = GMIME_PART(text);
  g_mime_part_set_content_encoding(part, g_mime_part_get_best_content_encoding(part, GMIME_ENCODING_CONSTRAINT_7BIT));
  return GMIME_OBJECT(text);
}

// Null when the file cannot be opened.
GMimeObject* NewFilePart(const TMailFile& file) {
  const int fd = open(file.Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  const std::string type = MimeTypeOfName(file.Name);
  const size_t slash = type.find('/');
  GMimePart* part = g_mime_part_new_with_type(type.substr(0, slash).c_str(), type.substr(slash + 1).c_str());
  TGObjectRef<GMimeStream> stream(g_mime_stream_fs_new(fd));  // the stream closes fd
  SetPartContent(part, stream.Object);
  g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
  g_mime_part_set_filename(part, OneLine(file.Name).c_str());
  return GMIME_OBJECT(part);
}

GDateTime* NewDate(const TMailDate& date) {
  GTimeZone* zone = g_time_zone_new_local();
  GDateTime* result = g_date_time_new(zone, date.Year, date.Month, date.Day, date.Hour, date.Minute, date.Second);
  g_time_zone_unref(zone);
  return result;
}

// The whole message; null when a file cannot be opened.
GMimeMessage* NewMessage(const TMailDraft& draft, bool withBcc) {
  GMimeMessage* message = g_mime_message_new(TRUE);
  AddMailboxes(message, GMIME_ADDRESS_TYPE_FROM, {draft.From});
  AddMailboxes(message, GMIME_ADDRESS_TYPE_TO, draft.To);
  AddMailboxes(message, GMIME_ADDRESS_TYPE_CC, draft.Cc);
  if (withBcc) AddMailboxes(message, GMIME_ADDRESS_TYPE_BCC, draft.Bcc);
  g_mime_message_set_subject(message, OneLine(draft.Subject).c_str(), "utf-8");
  if (GDateTime* date = NewDate(draft.Date)) {
    g_mime_message_set_date(message, date);
    g_date_time_unref(date);
  }
  g_mime_message_set_message_id(message, draft.MessageId.c_str());
  TGObjectRef<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
  TGObjectRef<GMimeObject> text(NewTextPart(draft.Body));
  g_mime_multipart_add(mixed.Object, text.Object);
  for (const TMailFile& file : draft.Files) {
    TGObjectRef<GMimeObject> part(NewFilePart(file));
    if (part.Object == nullptr) {
      g_object_unref(message);
      return nullptr;
    }
    g_mime_multipart_add(mixed.Object, part.Object);
  }
  g_mime_message_set_mime_part(message, GMIME_OBJECT(mixed.Object));
  return message;
}

}  // namespace

bool HasMailControlCharacter(std::string_view text) {
  for (const unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

bool ParseMailAddress(std::string_view text, TMailAddress& address) {
  if (HasMailControlCharacter(text)) return false;
  InitMime();
  const std::string copy(text);
  TGObjectRef<InternetAddressList> list(internet_address_list_parse(nullptr, copy.c_str()));
  if (list.Object == nullptr || internet_address_list_length(list.Object) != 1) return false;
  InternetAddress* one = internet_address_list_get_address(list.Object, 0);
  if (!INTERNET_ADDRESS_IS_MAILBOX(one)) return false;
  const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(one));
  const std::string_view mailbox = addr != nullptr ? addr : "";
  const size_t at = mailbox.find('@');
  if (at == 0 || at == std::string_view::npos || at + 1 == mailbox.size()) return false;
  if (mailbox.find_first_of(" \"<>,;") != std::string_view::npos) return false;
  const char* name = internet_address_get_name(one);
  address.Name = name != nullptr ? name : "";
  address.Address = std::string(mailbox);
  return true;
}

bool WriteMimeMessage(const TMailDraft& draft, int fd, bool crlf, bool withBcc) {
  InitMime();
  TGObjectRef<GMimeMessage> message(NewMessage(draft, withBcc));
  if (message.Object == nullptr) return false;
  GMimeFormatOptions* options = g_mime_format_options_new();
  g_mime_format_options_set_newline_format(options, crlf ? GMIME_NEWLINE_FORMAT_DOS : GMIME_NEWLINE_FORMAT_UNIX);
  g_mime_format_options_set_param_encoding_method(options, GMIME_PARAM_ENCODING_METHOD_RFC2231);
  TGObjectRef<GMimeStream> out(g_mime_stream_fs_new(fd));
  g_mime_stream_fs_set_owner(GMIME_STREAM_FS(out.Object), FALSE);
  const ssize_t written = g_mime_object_write_to_stream(GMIME_OBJECT(message.Object), options, out.Object);
  const bool flushed = g_mime_stream_flush(out.Object) == 0;
  g_mime_format_options_free(options);
  return written >= 0 && flushed;
}
