import { describe, expect, it } from "vitest";
import { ANA_TOKEN, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();

const MARTA = { email: "marta@staff.example.com", password: "senha-do-painel" };

async function asStaff(method, path, body) {
  const token = (await standIn.call("POST", "/admin/auth/login", { token: null, body: MARTA })).body.token;
  return standIn.call(method, path, { token, body });
}

describe("console AI settings", () => {
  it("keeps a base prompt per context, for staff only", async () => {
    expect((await standIn.call("GET", "/admin/ai/settings", { token: ANA_TOKEN })).status).toBe(401);
    expect((await asStaff("GET", "/admin/ai/settings")).body).toEqual({ data: [] });
    const saved = await asStaff("PATCH", "/admin/ai/settings/whatsapp", { base_prompt: "Seja cordial." });
    expect(saved.body.data).toEqual({ context: "whatsapp", base_prompt: "Seja cordial." });
    await asStaff("PATCH", "/admin/ai/settings/chat_direct", { base_prompt: "Responda curto." });
    expect((await asStaff("GET", "/admin/ai/settings")).body.data).toEqual([
      { context: "whatsapp", base_prompt: "Seja cordial." },
      { context: "chat_direct", base_prompt: "Responda curto." },
    ]);
    expect((await asStaff("GET", "/admin/ai/settings?context=chat_direct")).body.data).toHaveLength(1);
  });

  it.each([
    ["GET", "/admin/ai/settings?context=email", undefined],
    ["PATCH", "/admin/ai/settings/email", { base_prompt: "x" }],
    ["PATCH", "/admin/ai/settings/whatsapp", { base_prompt: 5 }],
  ])("refuses %s %s with 422 and keeps nothing", async (method, path, body) => {
    expect((await asStaff(method, path, body)).status).toBe(422);
    expect(standIn.state.aiSettings.size).toBe(0);
  });
});
