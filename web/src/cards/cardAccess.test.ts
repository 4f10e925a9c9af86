import { describe, expect, it } from "vitest";
import type { Card, CardPivot } from "./cardRecords";
import { cardEnvironmentIds, cardEnvironmentRole, originEnvironmentId, windowPivot } from "./cardPlaces";
import { getPrivateTaskPermission, isPrivateTask } from "./privateTaskPermission";
import { cardPermissions } from "./useCardPermissions";

const place = (environmentId: number, fields: Partial<CardPivot> = {}): CardPivot => ({
  environment_id: environmentId,
  environment: { id: environmentId, user_permission: { role_environment: `role-${environmentId}` } },
  ...fields,
});

describe("card places", () => {
  it.each<[string, Partial<Card>, number | undefined, number[]]>([
    ["a positive default_environment", { card_pivots: [place(4), place(5, { default_environment: 5 })] }, 5, [4, 5]],
    ["else the first place", { card_pivots: [place(4, { default_environment: 0 }), place(5)] }, 4, [4, 5]],
    ["the environment's id when the place lacks environment_id", { card_pivots: [{ environment: { id: 8 } }] }, 8, [8]],
    ["an empty filtered list falls back", { card_pivots_filtered: [], card_pivots: [place(6)] }, 6, [6]],
    ["the filtered list wins", { card_pivots_filtered: [place(7)], card_pivots: [place(6), place(7)] }, 7, [7]],
    ["no places", {}, undefined, []],
  ])("%s", (_name, card, origin, ids) => {
    expect(originEnvironmentId(card)).toBe(origin);
    expect(cardEnvironmentIds(card)).toEqual(ids);
  });

  it("takes the window place's role, else the origin's", () => {
    const card = { card_pivots: [place(4, { default_environment: 4 }), place(5), { environment_id: 6 }] };
    expect(windowPivot(card, 5)?.environment_id).toBe(5);
    expect(windowPivot(card, null)).toBeUndefined();
    expect(cardEnvironmentRole(card, 5)).toBe("role-5");
    expect(cardEnvironmentRole(card, 6)).toBe("role-4");
    expect(cardEnvironmentRole(card, 99)).toBe("role-4");
    expect(cardEnvironmentRole({ card_pivots: [{ environment_id: 3 }] }, 3)).toBeUndefined();
  });
});

describe("private task rights", () => {
  const base = { private: 1 as const, user_id: 1, card_pivots: [] };
  const ALL = { canView: true, canComment: true, canEditContent: true };
  const COMMENT = { canView: true, canComment: true, canEditContent: false };
  const VIEW = { canView: true, canComment: false, canEditContent: false };

  it.each<[string, Partial<Card>, number, typeof ALL]>([
    ["a card that is not private", { private: 1, card_pivots: [place(4)], my_role: "view" }, 2, ALL],
    ["my_role edit_content", { ...base, my_role: " Edit_Content " }, 2, ALL],
    ["my_role comment", { ...base, my_role: "comment" }, 2, COMMENT],
    ["my_role view, even for the creator", { ...base, my_role: "view" }, 1, VIEW],
    ["an unknown my_role", { ...base, my_role: "gerente" }, 2, VIEW],
    ["the creator", base, 1, ALL],
    ["a responsible with role comment", { ...base, responsable: [{ user: { id: 2 }, role: "comment" }] }, 2, COMMENT],
    ["a responsible matched by user_id", { ...base, responsable: [{ user_id: 2, role: "view" }] }, 2, VIEW],
    ["a responsible with an unknown role", { ...base, responsable: [{ id: 2, role: "boss" }] }, 2, VIEW],
    ["a responsible without a role", { ...base, responsable: [{ user: { id: 2 }, role: null }] }, 2, ALL],
    ["a user with no entry", { ...base, responsable: [{ user: { id: 3 } }] }, 2, VIEW],
  ])("%s", (_name, card, userId, rights) => expect(getPrivateTaskPermission(card, userId)).toEqual(rights));

  it.each<[Partial<Card>, boolean]>([
    [{ private: true }, true],
    [{ private: 1, card_pivots: [], card_pivots_filtered: [] }, true],
    [{ private: 1, card_pivots: [place(4)] }, false],
    [{ private: 0 }, false],
  ])("%j is private: %s", (card, isPrivate) => expect(isPrivateTask(card)).toBe(isPrivate));
});

describe("card permissions", () => {
  const environment = (id: number, role?: string) =>
    ({ id, uuid: `env-${id}`, name: "E", card_painel_size: "sidebar", user_permission: role ? { role_environment: role } : null }) as const;
  const shared = (role: string) => ({ card_pivots: [{ environment_id: 4, environment: { id: 4, user_permission: { role_environment: role } } }] });

  it.each<[string, Partial<Card>, ReturnType<typeof environment> | null, boolean, boolean]>([
    ["the place's edit level", shared("edit"), environment(4, "view"), true, true],
    ["the place's comment level", shared("comment"), environment(4, "owner"), false, true],
    ["the origin's level seen from elsewhere", shared("view"), environment(5, "owner"), false, false],
    ["the environment's level when the card carries none", { card_pivots: [{ environment_id: 4 }] }, environment(4, "complete_access"), true, true],
    ["nothing without any level", { card_pivots: [{ environment_id: 4 }] }, environment(4), false, false],
    ["a private task's own rights", { private: 1, user_id: 2, responsable: [{ user_id: 1, role: "comment" }] }, environment(4, "owner"), false, true],
  ])("%s", (_name, card, open, canEditContent, canComment) => {
    expect(cardPermissions(card, 1, open)).toMatchObject({ canEditContent, canComment });
  });

  it("reports the places", () => {
    expect(cardPermissions(shared("edit"), 1, environment(4))).toMatchObject({
      isPrivate: false,
      originEnvironmentId: 4,
      windowEnvironmentId: 4,
      environmentIds: [4],
      isInWindowEnvironment: true,
    });
  });
});
