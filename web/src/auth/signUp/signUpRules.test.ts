import { describe, expect, it } from "vitest";
import { invitationPasswordProblem, signUpSchema, type SignUpFields } from "./signUpRules";

const fallback = (_key: string, text: string) => text;
const schema = signUpSchema(fallback);
const VALID: SignUpFields = {
  name: "Nova Pessoa",
  email: "nova@example.com",
  phone: "+5511987654321",
  password: "abcdefg1",
  confirmPassword: "abcdefg1",
  terms: true,
};

/** The messages of the fields that fail, by field. */
function problems(form: Partial<SignUpFields>): Record<string, string[]> {
  const result = schema.safeParse({ ...VALID, ...form });
  return result.success ? {} : (result.error.flatten().fieldErrors as Record<string, string[]>);
}

describe("the sign-up rules", () => {
  it.each<[string, Partial<SignUpFields>, Record<string, string[]>]>([
    ["an international phone", { phone: "+14155550123" }, {}],
    ["the same digits without +", { phone: "14155550123" }, { phone: ["Telefone inválido."] }],
    ["an empty phone", { phone: "" }, { phone: ["Informe seu telefone."] }],
    ["seven letters and a digit", { password: "abcdefg1", confirmPassword: "abcdefg1" }, {}],
    [
      "eight letters and no digit",
      { password: "abcdefgh", confirmPassword: "abcdefgh" },
      { password: ["A senha deve ter no mínimo 8 caracteres, com letra maiúscula, número e caractere especial."] },
    ],
    ["a differing confirmation", { confirmPassword: "abcdefg2" }, { confirmPassword: ["As senhas são diferentes."] }],
    ["an empty confirmation", { confirmPassword: "" }, { confirmPassword: ["Por favor confirme sua senha."] }],
    ["terms unchecked", { terms: false }, { terms: ["Você deve aceitar os termos e condições"] }],
    ["a blank name and no e-mail", { name: "  ", email: "nova@" }, { name: ["Nome é obrigatório."], email: ["Digite um e-mail válido."] }],
  ])("%s", (_case, form, expected) => {
    expect(problems(form)).toEqual(expected);
  });

  it("tells a differing confirmation while other fields fail too", () => {
    expect(problems({ name: "", confirmPassword: "x" })).toMatchObject({ confirmPassword: ["As senhas são diferentes."] });
  });
});

describe("the invitation form's password checks", () => {
  it.each([
    ["abc", "zzz", "A senha deve ter no mínimo 8 caracteres."],
    ["abcdefgh", "zzz", "A senha deve conter letras e números."],
    ["abcdefg1", "abcdefg2", "Senhas são diferentes."],
    ["abcdefg1", "abcdefg1", null],
  ])("%s confirmed by %s: %s", (password, confirmation, expected) => {
    expect(invitationPasswordProblem(password, confirmation, fallback)).toBe(expected);
  });
});
