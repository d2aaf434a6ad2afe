// Simple mail: MAPILogon, MAPILogoff and MAPISendMail over this machine's mail transports.
//
// A message (MapiMessage: subject, note text, recipients, files) is turned into a MIME message
// (mail_mime.h) and handed to the transport chosen by mail_transport.h: the desktop mail program,
// the local sendmail, an SMTP server or a pickup folder.  Texts arrive in code page 874 and leave
// in UTF-8; paths are code page 874 paths of the platform (both separators, drive map).
//
// Results are the MAPI codes below (0 success); docs/platform-shims-mail.md maps each transport's
// failures onto them.  Nothing here raises.  Sessions are handles of this process's session table:
// a session keeps the profile name and password given to MAPILogon, which the SMTP transport uses
// as its login.  All calls are thread-safe.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/objects/gdi_types.h"

using FLAGS = ULONG;
using LHANDLE = ULONG_PTR;

// One recipient; lpszAddress (optionally "SMTP:"-prefixed) wins over lpszName, which may itself
// be an address or "Name <address>".
struct MapiRecipDesc {
  ULONG ulReserved;
  ULONG ulRecipClass;  // MAPI_ORIG, MAPI_TO, MAPI_CC or MAPI_BCC
  char* lpszName;
  char* lpszAddress;
  ULONG ulEIDSize;
  void* lpEntryID;
};

struct MapiFileDesc {
  ULONG ulReserved;
  ULONG flFlags;
  ULONG nPosition;     // 0xFFFFFFFF: not placed in the text (always so here)
  char* lpszPathName;  // the file to attach
  char* lpszFileName;  // the name the receiver sees; null: the path's last part
  void* lpFileType;
};

struct MapiMessage {
  ULONG ulReserved;
  char* lpszSubject;
  char* lpszNoteText;
  char* lpszMessageType;
  char* lpszDateReceived;
  char* lpszConversationID;
  FLAGS flFlags;
  MapiRecipDesc* lpOriginator;  // null: the transport's sender (mail_transport.h)
  ULONG nRecipCount;
  MapiRecipDesc* lpRecips;
  ULONG nFileCount;
  MapiFileDesc* lpFiles;
};

inline constexpr ULONG MAPI_ORIG = 0;
inline constexpr ULONG MAPI_TO = 1;
inline constexpr ULONG MAPI_CC = 2;
inline constexpr ULONG MAPI_BCC = 3;

inline constexpr FLAGS MAPI_LOGON_UI = 0x00000001;
inline constexpr FLAGS MAPI_NEW_SESSION = 0x00000002;
inline constexpr FLAGS MAPI_DIALOG = 0x00000008;

inline constexpr ULONG SUCCESS_SUCCESS = 0;
inline constexpr ULONG MAPI_USER_ABORT = 1;
inline constexpr ULONG MAPI_E_FAILURE = 2;
inline constexpr ULONG MAPI_E_LOGIN_FAILURE = 3;
inline constexpr ULONG MAPI_E_DISK_FULL = 4;
inline constexpr ULONG MAPI_E_INSUFFICIENT_MEMORY = 5;
inline constexpr ULONG MAPI_E_ACCESS_DENIED = 6;
inline constexpr ULONG MAPI_E_TOO_MANY_SESSIONS = 8;
inline constexpr ULONG MAPI_E_TOO_MANY_FILES = 9;
inline constexpr ULONG MAPI_E_TOO_MANY_RECIPIENTS = 10;
inline constexpr ULONG MAPI_E_ATTACHMENT_NOT_FOUND = 11;
inline constexpr ULONG MAPI_E_ATTACHMENT_OPEN_FAILURE = 12;
inline constexpr ULONG MAPI_E_ATTACHMENT_WRITE_FAILURE = 13;
inline constexpr ULONG MAPI_E_UNKNOWN_RECIPIENT = 14;
inline constexpr ULONG MAPI_E_BAD_RECIPTYPE = 15;
inline constexpr ULONG MAPI_E_NO_MESSAGES = 16;
inline constexpr ULONG MAPI_E_INVALID_MESSAGE = 17;
inline constexpr ULONG MAPI_E_TEXT_TOO_LARGE = 18;
inline constexpr ULONG MAPI_E_INVALID_SESSION = 19;
inline constexpr ULONG MAPI_E_TYPE_NOT_SUPPORTED = 20;
inline constexpr ULONG MAPI_E_AMBIGUOUS_RECIPIENT = 21;
inline constexpr ULONG MAPI_E_MESSAGE_IN_USE = 22;
inline constexpr ULONG MAPI_E_NETWORK_FAILURE = 23;
inline constexpr ULONG MAPI_E_INVALID_EDITFIELDS = 24;
inline constexpr ULONG MAPI_E_INVALID_RECIPS = 25;
inline constexpr ULONG MAPI_E_NOT_SUPPORTED = 26;

// Opens a session.  With an SMTP transport the server is reached and, when ProfileName is not
// empty, logged in to (then closed again): MAPI_E_NETWORK_FAILURE when it cannot be reached,
// MAPI_E_LOGIN_FAILURE when it refuses the login.  MAPI_E_NOT_SUPPORTED without a transport.
ULONG MAPILogon(ULONG_PTR ulUIParam, const char* lpszProfileName, const char* lpszPassword, FLAGS flFlags,
                ULONG ulReserved, LHANDLE* lplhSession);
// Closes a session; MAPI_E_INVALID_SESSION for a handle that is not open.
ULONG MAPILogoff(LHANDLE lhSession, ULONG_PTR ulUIParam, FLAGS flFlags, ULONG ulReserved);
// Sends the message through the transport (the desktop mail program whenever MAPI_DIALOG is set).
// Session 0 sends without a login.  The message is checked whole before anything is sent: every
// recipient must be one well-formed address (no line breaks), every file must be readable.
ULONG MAPISendMail(LHANDLE lhSession, ULONG_PTR ulUIParam, MapiMessage* lpMessage, FLAGS flFlags, ULONG ulReserved);

// What the last MAPISendMail of this thread knew of its failure beyond the code, in code page 874
// ("the mail pickup folder /srv/out: Not a directory"); empty after a success and when the code
// says all that is known.
std::string MAPILastSendFailure();

// Whether MAPISendMail with these flags hands the files' paths to a program that reads them
// after the call has returned (the desktop mail program): such files must stay where they are.
bool MAPISendKeepsAttachmentPaths(FLAGS flFlags);
