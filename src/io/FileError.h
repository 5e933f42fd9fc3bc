#pragma once
// The message of a failed file operation: what failed, the file, and the cause behind the system's error
// number, in Polish ("Nie udało się zapisać pliku /data/iris.d: brak miejsca na dysku").
#include <string>
#include <string_view>

#include "core/TextMessage.h"

// what: the message's head (the writer's texts in core/Messages.h); file: the name as the user gave it
// (UTF-8); error: the errno value.
TextMessage fileError(const std::string& what, std::string_view file, int error);
