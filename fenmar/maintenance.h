// What the running maintenance program owns: the data directory it looks
// after, its clock, the site settings and its hold on the data directory.
#pragma once

#include "platform/basic/clock.h"
#include "platform/files/data_directory.h"
#include "platform/files/instance_lock.h"
#include "platform/files/site_settings.h"

struct Maintenance {
  // Reads SITE.INI of the data directory; opens nothing else.
  Maintenance(files::DataDirectory data_directory, const basic::Clock& program_clock);

  files::DataDirectory data;
  const basic::Clock& clock;
  files::SiteSettings site;  // the maintenance code
  // The data directory's lock, shared with the till: held from the start
  // until the program ends.
  files::InstanceLock lock;
  // How long to wait for a database another program holds before the work
  // on it fails.
  int busy_timeout_ms = 2000;
  bool end_requested = false;
};
