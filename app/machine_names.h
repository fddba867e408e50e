// The machine identifier and the per-machine file names built from it.
//
// The identifier is the first 8 characters of the machine number, padded
// with blanks to 8 where it is shown or rebuilt. The number comes as the
// caller gave it: UTF-8 from a shell in a UTF-8 locale, or code page 866
// bytes from a DOS-era caller (the rule of ArgumentText). What is shown is
// code page 866; the file names keep the number's own bytes, so that the
// argument Ст1 in UTF-8 names the files Ст1.ar and Ст1.dat that a UTF-8
// system lists. On disk the padding is dropped (the archive of machine 17
// is "17.ar") and the names never leave the current directory: a "/" or
// "\" of the number becomes "_" there.
#pragma once

#include <string>
#include <string_view>

#include "common/machine_id.h"
#include "common/work_files.h"

// The first 8 characters of a number as given, or of a name on disk; a
// UTF-8 sequence is one character and is never cut.
TMachineId MakeMachineId(std::string_view given);

// ArchiveFile := stem + ".ar", DictionaryFile := stem + ".dat".
void SetMachineFiles(const TMachineId& id, TWorkFiles& files);

// name + " N" + the first 8 characters of number, no blanks added, in code
// page 866; both as given on the command line. At most 255 characters: a
// longer name is cut to leave the number its place.
std::string StartTitle(std::string_view name, std::string_view number);
// "N" + the padded identifier: the title after another archive is chosen.
std::string ChosenTitle(const TMachineId& id);
