import { describe, expect, it } from "vitest";
import { ACME, accounts, useStandIn } from "./support/standIn.mjs";

// Bia belongs to Acme (3) and is listed in none of these environments; Ana owns them all.
const BIA = "fixture-token-bia";
const environment = (id, name, fields) => ({ id, uuid: `e0000000-0000-4000-8000-0000000000${id}`, name, enterprise_id: 3, members: [1], ...fields });
const standIn = useStandIn({
  fixtures: [
    "default",
    accounts({ id: 70, name: "Bia", token: BIA }),
    {
      environments: [
        environment(71, "Aberto", { permission: "public", public_role: "comment" }),
        environment(72, "Fechado", { permission: "private" }),
        environment(73, "Outra empresa", { permission: "public", enterprise_id: 4 }),
        environment(74, "Aberto a todos", { permission: "public" }),
      ],
      columns: [71, 72, 73, 74].map((id) => ({ id: id * 10, uuid: `c0000000-0000-4000-8000-0000000000${id}`, name: "A fazer", environment_id: id, sort: 0 })),
    },
  ],
});

const asBia = (method, path, body) => standIn.call(method, path, { token: BIA, body });
const joinAcme = () => [...standIn.state.enterprises.values()].find((enterprise) => enterprise.uuid === ACME).members.push(70);
const newCard = (environmentId) => asBia("POST", "/card", { uuid: `aaaaaaaa-0000-4000-8000-0000000000${environmentId}`, title: "Novo", pipeline_id: environmentId * 10 });

describe("the access rule for members of the enterprise not listed in an environment", () => {
  it("answers a public environment with its public level, and refuses a private one or another enterprise's", async () => {
    joinAcme();
    const listed = (await asBia("GET", "/environment/user?enterprise_id=3")).body.environments;
    expect(listed.map((entry) => [entry.name, entry.user_permission.role_environment])).toEqual([
      ["Aberto", "comment"],
      ["Aberto a todos", "edit"],
    ]);
    expect((await asBia("GET", "/environment/71/board")).status).toBe(200);
    expect((await asBia("GET", "/environment/72/board")).status).toBe(403);
    expect((await asBia("GET", "/environment/73/board")).status).toBe(403);
  });

  it.each([
    ["a public environment whose public level is comment", 71, 403],
    ["a public environment of the default level, edit", 74, 201],
    ["a private environment", 72, 403],
  ])("lets a card be made in %s as that level allows", async (_, environmentId, status) => {
    joinAcme();
    expect((await newCard(environmentId)).status).toBe(status);
  });

  it("gives nothing in a public environment to someone outside the enterprise", async () => {
    expect((await asBia("GET", "/environment/71/board")).status).toBe(403);
    expect((await asBia("GET", "/environment/user?enterprise_id=3")).status).toBe(403);
  });
});
