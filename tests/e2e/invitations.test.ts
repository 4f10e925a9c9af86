import { beforeEach, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { useContexts, WIDE } from "./support/pages";
import { ANA, signIn } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

// Bruno has an account and a workspace of his own, and is no member of Acme yet.
const BRUNO = {
  users: [
    {
      id: 2,
      uuid: "2c9d4e6f-8a1b-4c3d-9e5f-6a7b8c9d0e1f",
      name: "Bruno Lima",
      email: "bruno@example.com",
      password: "senha-do-bruno",
      email_verified_at: "2024-02-01T12:00:00Z",
    },
  ],
  enterprises: [{ id: 6, uuid: "6e6e6e6e-6e6e-4e6e-8e6e-6e6e6e6e6e6e", name: "Lima Consultoria", members: [2] }],
};

const suite = useStandInAndBrowser();
const contexts = useContexts(suite);
const newPage = () => contexts.newPage({ viewport: WIDE });

beforeEach(async () => {
  await resetStandIn(suite.standIn, [BRUNO]);
});

const WAIT = { timeout: 20_000 };

/** The ids of Acme's members, as the owner reads them. */
async function acmeMemberIds(): Promise<number[]> {
  const answer = await fetch(`${suite.standIn.apiUrl}/api/enterprise/all-users/3`, { headers: { Authorization: `Bearer ${ANA.token}` } });
  const { users } = (await answer.json()) as { users: { user: { id: number } }[] };
  return users.map((member) => member.user.id);
}

describe("inviting a member", () => {
  it("an owner invites a user from the members settings, who accepts and joins the member list", async () => {
    const owner = await newPage();
    await signIn(owner, ANA, suite.standIn.pageUrl);
    await owner.goto(`${suite.standIn.pageUrl}/c/${ACME}/settings/members`);
    await owner.getByRole("button", { name: "Convidar membro" }).click(WAIT);
    const dialog = owner.getByRole("dialog", { name: "Convidar membro" });
    await dialog.getByRole("textbox", { name: "E-mail" }).fill("bruno@example.com");
    await dialog.getByRole("button", { name: "Enviar convite" }).click();
    await dialog.waitFor({ state: "hidden", ...WAIT });
    const sent = suite.standIn.state.requests.find((request) => request.method === "POST" && request.path === "/enterprise/members/invite");
    expect(sent?.body).toEqual({ enterprise_id: 3, invites: [{ email: "bruno@example.com", role: "member" }] });

    const invited = await newPage();
    await invited.goto(`${suite.standIn.pageUrl}/login`);
    await invited.getByLabel("E-mail").fill("bruno@example.com");
    await invited.getByLabel("Senha").fill("senha-do-bruno");
    await invited.getByRole("button", { name: "Entrar", exact: true }).click();
    await invited.waitForURL((url) => url.pathname.startsWith("/c/"), WAIT);
    await invited.goto(`${suite.standIn.pageUrl}/manage-enterprises?tab=convites`);
    const invitations = invited.getByRole("list", { name: "Convites" });
    await expect.poll(() => invitations.textContent(WAIT), WAIT).toContain("Acme");
    await invitations.getByRole("button", { name: "Aceitar convite" }).click();
    await expect.poll(acmeMemberIds, WAIT).toContain(2);

    // The owner comes back later (a new tab: the open one keeps its list fresh for minutes).
    const later = await newPage();
    await signIn(later, ANA, suite.standIn.pageUrl);
    await later.goto(`${suite.standIn.pageUrl}/c/${ACME}/settings/members`);
    const members = later.getByRole("list", { name: "Lista de membros" });
    await expect.poll(() => members.textContent(WAIT), WAIT).toContain("Bruno Lima");
  }, 120_000);
});
