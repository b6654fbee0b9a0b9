// Prints the rows of a table of an Access database as mdb-reader, a reader of
// another project, reads them: one line of JSON a row, the columns in order.
//   node read_access.mjs READERS_DIR FILE TABLE
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [readers, file, table] = process.argv.slice(2);
const entry = join(readers, "node_modules", "mdb-reader", "lib", "node", "index.js");
const { default: MDBReader } = await import(pathToFileURL(entry).href);
const reader = new MDBReader(readFileSync(file));
const names = reader.getTable(table).getColumnNames();
for (const row of reader.getTable(table).getData()) {
  console.log(JSON.stringify(names.map((name) => row[name])));
}
