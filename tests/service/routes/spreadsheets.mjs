// Spreadsheet imports and exports of the request's enterprise (X-Enterprise-Id): the job
// lists, and an environment export that finishes at once and says so on the enterprise's
// channel ("spreadsheet.export.updated").

import { HttpError } from "../lib/http.mjs";
import { publishTo } from "../lib/channels.mjs";
import { signedInUser } from "../lib/state.mjs";

const FORMATS = new Set(["csv"]);
const FIELD_SETS = new Set(["basic_custom"]);

function memberEnterprise({ state, headers }) {
  const user = signedInUser(state, headers);
  const enterprise = state.enterprises.get(headers["x-enterprise-id"] ?? "");
  if (!enterprise) throw new HttpError(422, { message: "Empresa não informada." });
  if (!(enterprise.members ?? []).includes(user.id)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
  return { user, enterprise };
}

const jobsOf = (state, kind, enterprise) => state.spreadsheetJobs.filter((job) => job.kind === kind && job.enterprise_id === enterprise.id);

function readExport(body) {
  const environmentId = body?.environment_id;
  if (!Number.isInteger(environmentId) || environmentId <= 0) throw new HttpError(422, { message: "environment_id é obrigatório." });
  if (!FORMATS.has(body.format)) throw new HttpError(422, { message: "format deve ser csv." });
  if (!FIELD_SETS.has(body.fields)) throw new HttpError(422, { message: "fields deve ser basic_custom." });
  return { environment_id: environmentId, format: body.format, fields: body.fields };
}

export function spreadsheetRoutes(router) {
  for (const kind of ["imports", "exports"]) {
    router.get(`/spreadsheet/${kind}`, (context) => {
      const { enterprise } = memberEnterprise(context);
      return { status: 200, body: { data: jobsOf(context.state, kind, enterprise) } };
    });
  }

  router.post("/spreadsheet/exports", (context) => {
    const { user, enterprise } = memberEnterprise(context);
    const request = readExport(context.body);
    const jobs = context.state.spreadsheetJobs;
    const id = jobs.length + 1;
    const job = { id, kind: "exports", enterprise_id: enterprise.id, user_id: user.id, ...request, status: "done", filename: `export-${id}.csv` };
    jobs.push(job);
    publishTo(context.realtime, { enterprise: enterprise.id }, "spreadsheet.export.updated", { status: job.status, filename: job.filename, error_message: null });
    return { status: 201, body: { data: job } };
  });
}
