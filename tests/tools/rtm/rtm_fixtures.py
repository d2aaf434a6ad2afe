"""What the rtm test scripts share: failing with a message, writing a fixture's text with the
CR LF line ends the tool's templates and pipelines are saved with, and the text form of a text
pipeline."""

import os
import sys


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def write_text(folder, name, text, encoding="ascii"):
    """Writes text to folder/name in the encoding, each line ending in CR LF; answers the path."""
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(text.replace("\n", "\r\n").encode(encoding))
    return path


def text_pipeline(path, fields):
    """The text form of the text pipeline "Data" over the file at path.  fields lists its fields
    in order as (name, length) or (name, length, data type)."""
    text = "object Data: TrpTextPipeline\n  FileName = '%s'\n  UserName = 'Data'\n" % path
    for number, (name, length, *data_type) in enumerate(fields, 1):
        text += "  object DataField%d: TrpField\n    FieldName = '%s'\n" % (number, name)
        if data_type:
            text += "    DataType = %s\n" % data_type[0]
        text += "    FieldLength = %d\n    DisplayWidth = %d\n  end\n" % (length, length)
    return text + "end\n"
