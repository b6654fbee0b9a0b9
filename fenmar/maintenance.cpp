/*
 * Site settings are read from the data member, which is declared, and so built, before site.
 */
#include "fenmar/maintenance.h"

#include <utility>

Maintenance::Maintenance(files::DataDirectory data_directory, const basic::Clock& program_clock)
    : data(std::move(data_directory)), clock(program_clock), site(files::SiteSettings::Load(data)) {}
