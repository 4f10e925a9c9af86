// The console's sign-in page ("/admin/login"), drawn light whatever the theme.

import { useState, type FormEvent } from "react";
import { Navigate, useLocation, useNavigate } from "react-router";
import { OxelIcon } from "../../kit/brand/logos";
import { Button } from "../../kit/ui/button";
import { Field, FieldLabel } from "../../kit/ui/field";
import { Input } from "../../kit/ui/input";
import { useAdminAuth } from "../session/AdminAuthProvider";
import { isAdminLoginRefusal } from "../session/adminLoginRefusal";
import { adminReturnPath } from "./returnPath";

const LOGIN_FAILED = "Falha no login.";

export function AdminLoginPage() {
  const { login, isAuthenticated, isLoading } = useAdminAuth();
  const navigate = useNavigate();
  const location = useLocation();
  const returnPath = adminReturnPath(location.state);
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  const [sending, setSending] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);

  if (!isLoading && isAuthenticated && !sending) return <Navigate to={returnPath} replace />;

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    setFailure(null);
    setSending(true);
    try {
      await login({ email: email.trim(), password });
      void navigate(returnPath, { replace: true });
    } catch (refusal) {
      setFailure(isAdminLoginRefusal(refusal) && refusal.message ? refusal.message : LOGIN_FAILED);
    } finally {
      setSending(false);
    }
  };

  return (
    <div className="flex min-h-dvh items-center justify-center bg-muted/40 px-4 text-foreground">
      <form onSubmit={(event) => void submit(event)} className="flex w-full max-w-sm flex-col gap-6 rounded-2xl border bg-card p-8 shadow-sm">
        <div className="flex flex-col items-center gap-3 text-center">
          <OxelIcon className="size-12" />
          <h1 className="font-display text-2xl font-semibold">Painel Oxel</h1>
          <p className="text-sm text-muted-foreground">Acesso restrito a administradores</p>
        </div>
        <Field>
          <FieldLabel htmlFor="admin-email">E-mail</FieldLabel>
          <Input
            id="admin-email"
            type="email"
            autoComplete="username"
            required
            autoFocus
            disabled={sending}
            value={email}
            onChange={(event) => setEmail(event.target.value)}
          />
        </Field>
        <Field>
          <FieldLabel htmlFor="admin-password">Senha</FieldLabel>
          <Input
            id="admin-password"
            type="password"
            autoComplete="current-password"
            required
            disabled={sending}
            value={password}
            onChange={(event) => setPassword(event.target.value)}
          />
        </Field>
        {failure && (
          <p role="alert" className="text-sm text-destructive">
            {failure}
          </p>
        )}
        <Button type="submit" size="lg" disabled={sending}>
          {sending ? "Entrando…" : "Entrar no painel"}
        </Button>
      </form>
    </div>
  );
}
