# bash completion for orvlauncher-cli: commands, their options, folders after --dir, and the
# installed versions (asked of the program itself, for the run folder the line names).
_orvlauncher_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local i command="" dir=()
    COMPREPLY=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --dir) dir=(--dir "${COMP_WORDS[i + 1]/#\~/$HOME}"); ((i++)) ;;
            --dir=*) dir=("${COMP_WORDS[i]}") ;;
            -*) ;;
            *) [[ -z $command ]] && command=${COMP_WORDS[i]} ;;
        esac
    done
    if [[ $prev == --dir ]]; then
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        return
    fi
    if [[ ($command == catalogue && $prev == --filter) || $prev == --game ]]; then
        return
    fi
    if [[ $command == diagnose && $cur != -* ]]; then
        # Crash reports, logs and hs_err files: any file.
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
    fi
    if [[ $command == ping && $prev == --icon ]]; then
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
    fi
    local words
    case $command in
        "") words="account assets catalogue diagnose install java launch list ping where help --dir --help --version" ;;
        help) words="account assets catalogue diagnose install java launch list ping where help" ;;
        account)
            # The action first, then the kind to add; ids are the list's, not completed.
            local action="" kind=""
            for ((i = 1; i < COMP_CWORD; i++)); do
                case ${COMP_WORDS[i]} in
                    list | add | remove | select | refresh) [[ -z $action ]] && action=${COMP_WORDS[i]} ;;
                    offline | microsoft | external) kind=${COMP_WORDS[i]} ;;
                esac
            done
            if [[ -z $action && $cur != -* ]]; then
                words="list add remove select refresh"
            elif [[ $action == add && -z $kind && $cur != -* ]]; then
                words="offline microsoft external"
            elif [[ $kind == microsoft ]]; then
                words="--no-qr --json --help"
            elif [[ $kind == external ]]; then
                words="--user --profile --json --help"
            else
                words="--json --help"
            fi
            ;;
        catalogue | install)
            # The catalogue's kind first; rows and names come from the network, not completed.
            local kinds="vanilla forge optifine liteloader forge-modern neoforge fabric quilt" given=0
            for ((i = 1; i < COMP_CWORD; i++)); do
                [[ " $kinds " == *" ${COMP_WORDS[i]} "* ]] && given=1
            done
            if [[ $given == 0 && $cur != -* ]]; then
                words=$kinds
            elif [[ $command == catalogue ]]; then
                words="--json --filter --game --dir --help"
            else
                words="--isolate --game --yes --no --dir --help"
            fi
            ;;
        list) words="--json --dir --help" ;;
        diagnose) words="--json --help" ;;
        where) words="--dir --help" ;;
        ping) words="--json --icon --dir --help" ;;
        assets) words="--yes --no --dir --help" ;;
        java)
            # The action first; after remove, the runtimes downloaded already (asked of the
            # program); the components the index lists come from the network, not completed.
            if [[ $prev == java ]]; then
                words="list install remove --help"
            elif [[ $prev == remove ]]; then
                words=$(orvlauncher-cli "${dir[@]}" java list 2>/dev/null | awk -F'\t' '$1 == "已下载" { print $2 }')
            else
                words="--yes --no --dir --help"
            fi
            ;;
        launch) words="--yes --no --debug --dry-run --json --show-secrets --dir --help" ;;
    esac
    if [[ ($command == launch || $command == assets) && $cur != -* ]]; then
        # Version names are folder names: matched here, never handed to compgen -W, which
        # would expand them as shell words.
        local name
        while IFS= read -r name; do
            [[ $name == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
        done < <(orvlauncher-cli "${dir[@]}" list 2>/dev/null)
        return
    fi
    mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
}
complete -F _orvlauncher_cli orvlauncher-cli
