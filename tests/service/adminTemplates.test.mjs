import { describe, expect, it } from "vitest";
import { ANA_TOKEN, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "templates"] });

const MARTA = { email: "marta@staff.example.com", password: "senha-do-painel" };

async function staffToken() {
  return (await standIn.call("POST", "/admin/auth/login", { token: null, body: MARTA })).body.token;
}

async function asStaff(method, path, body) {
  return standIn.call(method, path, { token: await staffToken(), body });
}

function form(fields) {
  const body = new FormData();
  for (const [name, value] of Object.entries(fields)) body.append(name, value);
  return body;
}

const names = (answer) => answer.body.data.map((entry) => entry.name);

describe("console template catalogue", () => {
  it("lists by status with the categories expanded, and approves or rejects only a pending template", async () => {
    expect((await standIn.call("GET", "/admin/environment-models")).status).toBe(401);
    expect(names(await asStaff("GET", "/admin/environment-models?status=approved"))).toEqual(["CRM de vendas"]);
    const pending = await asStaff("GET", "/admin/environment-models/pending");
    expect(names(pending)).toEqual(["Campanhas", "Recrutamento"]);
    expect(pending.body.data[0].categories.map((category) => category.name)).toEqual(["Vendas", "Marketing", "RH"]);

    expect((await asStaff("POST", "/admin/environment-models/2/approve")).body.data.status).toBe("approved");
    expect((await asStaff("POST", "/admin/environment-models/3/reject")).body.data.status).toBe("rejected");
    expect(names(await asStaff("GET", "/admin/environment-models?status=approved"))).toEqual(["CRM de vendas", "Campanhas"]);
    expect((await asStaff("POST", "/admin/environment-models/2/reject")).status).toBe(422);
    expect((await asStaff("GET", "/admin/environment-models/99")).status).toBe(404);
    expect((await asStaff("GET", "/admin/environment-models/3")).body.data).toMatchObject({ name: "Recrutamento", status: "rejected" });
  });
});

describe("console template categories", () => {
  it("answers the list to staff and users alike, and no one else", async () => {
    expect(names(await standIn.call("GET", "/environment-model-categories", { token: ANA_TOKEN }))).toEqual(["Vendas", "Marketing", "RH"]);
    expect((await asStaff("GET", "/environment-model-categories")).status).toBe(200);
    expect((await standIn.call("GET", "/environment-model-categories", { token: null })).status).toBe(401);
  });

  it("creates from a multipart form, updates with _method PUT and deletes, out of the templates too", async () => {
    const token = await staffToken();
    const created = await standIn.call("POST", "/admin/environment-model-categories", { token, body: form({ name: "  Suporte Técnico ", color: "#5a1880" }) });
    expect([created.status, created.body.data]).toEqual([201, expect.objectContaining({ id: 4, name: "Suporte Técnico", slug: "suporte-tecnico", color: "#5a1880" })]);

    const put = form({ _method: "PUT", name: "Atendimento", color: "#112233" });
    expect((await standIn.call("POST", "/admin/environment-model-categories/4", { token, body: put })).body.data).toMatchObject({ name: "Atendimento", slug: "suporte-tecnico", color: "#112233" });
    expect((await standIn.call("POST", "/admin/environment-model-categories/4", { token, body: form({ name: "Sem método" }) })).status).toBe(405);

    expect((await standIn.call("DELETE", "/admin/environment-model-categories/1", { token })).status).toBe(204);
    expect(names(await asStaff("GET", "/environment-model-categories"))).toEqual(["Marketing", "RH", "Atendimento"]);
    const campaigns = (await asStaff("GET", "/admin/environment-models/2")).body.data;
    expect(campaigns.categories.map((category) => category.name)).toEqual(["Marketing", "RH"]);
    expect((await standIn.call("DELETE", "/admin/environment-model-categories/1", { token })).status).toBe(404);
  });

  it.each([
    ["a blank name", form({ name: "   " })],
    ["a name over 255 characters", form({ name: "x".repeat(256) })],
    ["a JSON body", { name: "Vendas" }],
  ])("refuses %s with 422", async (_case, body) => {
    const answer = await standIn.call("POST", "/admin/environment-model-categories", { token: await staffToken(), body });
    expect(answer.status).toBe(422);
    expect(standIn.state.modelCategories.size).toBe(3);
  });
});
