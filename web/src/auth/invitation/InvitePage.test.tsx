import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, describe, expect, it, vi } from "vitest";
import { EnterpriseContext, type Enterprise } from "../../core/enterprise/enterpriseContext";
import { toast } from "../../kit/toast";
import { enterpriseValue } from "../../settings/testing";
import { answerApi, type AnswerTable } from "../../test/apiAnswers";
import { landedOn, pageCalls, renderPage, SESSION_ROUTES, storeSession } from "../authTestFrame";
import InvitePage from "./InvitePage";

const INVITATION = "b1c2d3e4-f5a6-4b7c-8d9e-0f1a2b3c4d5e";
const GAMA: Enterprise = { id: 5, uuid: "5c4b3a29-1807-4f6e-9d5c-4b3a29180706", name: "Gama" };
const ACCEPT = `POST /enterprise/accept-invite-by-uuid/${INVITATION}`;
const ACCEPTED = "Convite aceito com sucesso!";
const UNFINISHED = "Não foi possível concluir o convite. Tente novamente.";
const joined = () => HttpResponse.json({ success: true, invited_enterprise: GAMA });
const refuse = (body: object, status = 422) => () => HttpResponse.json(body, { status });

afterEach(() => toast.dismiss());

function openInvitation(routes: AnswerTable, { signedIn = true, uuid = INVITATION } = {}) {
  if (signedIn) storeSession();
  window.sessionStorage.setItem("selectedEnvironment", '{"uuid":"env-old"}');
  const applyEnterpriseState = vi.fn();
  const calls = answerApi({ ...SESSION_ROUTES, ...routes });
  renderPage(
    <EnterpriseContext.Provider value={enterpriseValue(null, { applyEnterpriseState })}>
      <InvitePage />
    </EnterpriseContext.Provider>,
    "/invite/:uuid",
    `/invite/${uuid}`,
  );
  return { calls, applyEnterpriseState };
}

/** The last-enterprise reference answering each read in turn (the last answer repeated). */
function reference(...answers: object[]) {
  return { "GET /users/last-enterprise": () => HttpResponse.json(answers.length > 1 ? answers.shift() : answers[0]) };
}

const MISS = { last_enterprise_uuid: null };
/** Where the page went after the reference's reads, 1.5 s apart. */
const landedAfterReads = async () => (await screen.findByTestId("landed", undefined, { timeout: 8000 })).textContent;
const HIT = { invite_accepted: true, invited_enterprise: GAMA };

describe("the invitation page", () => {
  it("sends a visitor without a session to the sign-in page with the invitation", async () => {
    const { calls } = openInvitation({ [ACCEPT]: joined }, { signedIn: false });
    expect(await landedOn()).toBe(`/login?invite=${INVITATION}`);
    expect(pageCalls(calls)).toEqual([]);
  });

  it("takes a uuid that is not 36 characters for an existing account and goes home", async () => {
    const { calls } = openInvitation({}, { uuid: "abc123" });
    expect(await landedOn()).toBe("/");
    expect(screen.getByText("Você já tem uma conta no Oxel.")).toBeInTheDocument();
    expect(pageCalls(calls)).toEqual([]);
  });

  it("accepts at once, opens the joined enterprise and lands on the invitations tab", async () => {
    const { calls, applyEnterpriseState } = openInvitation({ [ACCEPT]: joined });
    expect(await landedOn()).toBe("/manage-enterprises?tab=convites");
    expect(screen.getByText(ACCEPTED)).toBeInTheDocument();
    const [acceptance, ...others] = calls.filter((call) => call.path.startsWith("/enterprise/accept-invite-by-uuid/"));
    expect(others).toEqual([]);
    expect(acceptance?.body).toEqual({ uuid: INVITATION });
    expect([acceptance?.headers.get("X-Enterprise-Id"), acceptance?.headers.get("X-Environment-Id")]).toEqual(["", ""]);
    expect(JSON.parse(window.sessionStorage.getItem("selectedEnterprise") ?? "null")).toEqual(GAMA);
    expect(window.sessionStorage.getItem("selectedEnvironment")).toBeNull();
    expect(applyEnterpriseState).toHaveBeenCalledWith(GAMA);
  });

  it("announces an acceptance without an answer only once the reference confirms it on a later read", async () => {
    const { calls } = openInvitation({ [ACCEPT]: () => HttpResponse.error(), ...reference(MISS, HIT) });
    expect(screen.getByText("Processando seu convite...")).toBeInTheDocument();
    expect(await landedAfterReads()).toBe("/manage-enterprises?tab=convites");
    expect(screen.getAllByText(ACCEPTED)).toHaveLength(1);
    expect(calls.filter((call) => call.path === "/users/last-enterprise")).toHaveLength(2);
  });

  it("after three misses of the reference only says the invitation was not completed", async () => {
    const { calls } = openInvitation({ [ACCEPT]: () => HttpResponse.error(), ...reference(MISS) });
    expect(await landedAfterReads()).toBe("/");
    expect(screen.getByText(UNFINISHED)).toBeInTheDocument();
    expect(screen.queryByText(ACCEPTED)).not.toBeInTheDocument();
    expect(calls.filter((call) => call.path === "/users/last-enterprise")).toHaveLength(3);
  });

  it("shows both addresses for an invitation sent to another one, and switches account", async () => {
    openInvitation({
      [ACCEPT]: refuse({ message: "Este convite não é seu." }, 403),
      [`GET /enterprise/enjoy-by-mail/${INVITATION}`]: () => HttpResponse.json({ email: "Outra@Example.com" }),
    });
    expect(await screen.findByText("Você está em outra conta")).toBeInTheDocument();
    expect(screen.getByText("Outra@Example.com")).toBeInTheDocument();
    expect(screen.getByText("ana@example.com")).toBeInTheDocument();
    await userEvent.setup().click(screen.getByRole("button", { name: "Sair e entrar com a conta do convite" }));
    expect(await landedOn()).toBe(`/login?invite=${INVITATION}`);
    await waitFor(() => expect(window.localStorage.getItem("token")).toBeNull());
  });

  it.each([
    ["its message", { message: "Convite expirado.", error: "expired" }, "Convite expirado."],
    ["its error without a message", { error: "Convite já aceito." }, "Convite já aceito."],
  ])("shows a refusal for this address as unavailable with %s, and tries again", async (_case, body, text) => {
    const answers = [refuse(body), joined];
    const { calls } = openInvitation({
      [ACCEPT]: () => (answers.shift() ?? joined)(),
      [`GET /enterprise/enjoy-by-mail/${INVITATION}`]: () => HttpResponse.json({ email: " ANA@example.com " }),
    });
    expect(await screen.findByText("Convite indisponível")).toBeInTheDocument();
    expect(screen.getByRole("alert")).toHaveTextContent(text);
    expect(screen.getByRole("button", { name: "Ir para o início" })).toBeInTheDocument();
    await userEvent.setup().click(screen.getByRole("button", { name: "Tentar novamente" }));
    expect(await landedOn()).toBe("/manage-enterprises?tab=convites");
    expect(calls.filter((call) => call.path.startsWith("/enterprise/accept-invite-by-uuid/"))).toHaveLength(2);
  });
});
