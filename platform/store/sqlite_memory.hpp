#pragma once
// SQLite's memory comes from size-class lists that keep freed blocks (see the .cpp), so that the
// statements of a commit allocate nothing from the heap once warm. Call before the first database
// is opened; later calls, and a call after SQLite has started, change nothing. The sanitizer build
// leaves SQLite on the system allocator (see PAYLOAD_LIBRARIES_KEEP_BLOCKS).

namespace pf {

void use_kept_sqlite_memory();

}  // namespace pf
