// The offline area's pages in the route table.

export { UploadsPage } from "./uploads/UploadsPage";
