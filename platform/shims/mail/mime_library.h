// The MIME library, opened when the first message is written or the first address parsed rather
// than at every program's start: with the cryptography, IDN and Unicode libraries it brings it is
// six of the libraries a start would load and relocate, in a program that most often sends no mail.
// PR_GMIME_SONAME, its shared-object name, comes from the build, which found the library it
// compiled against.  Once opened, the library is set up (g_mime_init) and kept to the end of the
// process.
#pragma once

#include <gmime/gmime.h>

// One pointer per call the message writer and the address parser make, named as the library's
// function; g_object_unref and g_type_check_instance_is_a are the object system's, which the library
// brings.  Calls of glib (linked anyway) are made directly, the file-type guess through the
// content-type library.
#define PR_MIME_FUNCTIONS(X)                                                                              \
  X(g_object_unref) X(g_type_check_instance_is_a) X(g_mime_data_wrapper_new_with_stream)                 \
  X(g_mime_format_options_free) X(g_mime_format_options_new)                                             \
  X(g_mime_format_options_set_newline_format) X(g_mime_format_options_set_param_encoding_method)          \
  X(g_mime_message_add_mailbox) X(g_mime_message_new) X(g_mime_message_set_date)                         \
  X(g_mime_message_set_message_id) X(g_mime_message_set_mime_part) X(g_mime_message_set_subject)         \
  X(g_mime_multipart_add) X(g_mime_multipart_new_with_subtype) X(g_mime_object_write_to_stream)          \
  X(g_mime_part_get_best_content_encoding) X(g_mime_part_new_with_type) X(g_mime_part_set_content)       \
  X(g_mime_part_set_content_encoding) X(g_mime_part_set_filename) X(g_mime_stream_flush)                 \
  X(g_mime_stream_fs_new) X(g_mime_stream_fs_set_owner) X(g_mime_stream_mem_new_with_buffer)             \
  X(g_mime_text_part_new_with_subtype) X(g_mime_text_part_set_charset) X(internet_address_get_name)      \
  X(internet_address_list_get_address) X(internet_address_list_length) X(internet_address_list_parse)    \
  X(internet_address_mailbox_get_addr) X(internet_address_mailbox_get_type)

struct TMimeLibrary {
#define PR_MIME_DECLARE(name) decltype(&::name) name = nullptr;
  PR_MIME_FUNCTIONS(PR_MIME_DECLARE)
#undef PR_MIME_DECLARE
};

// The loaded and set-up library's calls, loading it on the first call (any thread); nullptr when it
// cannot be loaded or lacks a call (on this and every later call).
const TMimeLibrary* MimeLibrary();
