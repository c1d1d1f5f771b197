// Every header of the class library, for code that wants all of it.
#pragma once

#include "framework/Strings.h"
#include "framework/Geometry.h"
#include "framework/Objects.h"
#include "framework/Exceptions.h"
#include "framework/Collections.h"
#include "framework/Files.h"
#include "framework/Archive.h"
#include "framework/CommandLine.h"
#include "framework/ShellRegistration.h"
